#include "Print_StudentNote.h"

#include "NoteRules.h"
#include "common/TextTranslation.h"
#include "dictionary/Dictionary.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"

namespace lexo::grammar {

using dictionary::GLO;
using namespace report;

StudentNoteReport::StudentNoteReport(Context& context, const common::LookUpCopy& copy, bool forMail)
    : NoteReport(context, QLatin1String(copy.procedure),
                 notesIn(dictionary::dict(context).Access.Lexo_Student_Notes, dictionary::dict(context).VOTNS)),
      lookUpCopy_(copy),
      forMail_(forMail) {
  auto& d = dictionary::dict(context);
  Band header(1156, 7208);
  header.text(0, 20, [&d] { return d.VOTNS.TITLEHEADER.str(); }, arial(12, Bold), Align::Left, 5600)
      .text(5700, 40, [&d] { return d.VOTNS.SUBTHEMENO.isBlank() ? QString() : d.VOTNS.SUBTHEMENO.str(); }, arial(8))
      .text(6300, 40, [&d] { return d.VOTNS.REFERENCE.str(); }, arial(8))
      .text(0, 330, [&d] { return d.VOTNS.HEADER.str(); }, arial(12, Bold), Align::Left, 5600)
      .text(5700, 350, [&d] { return d.VOTNS.NO.str(); }, arial(8))
      .line(0, 640)
      .text(0, 720, [this] { return nameLine(); }, arial(10, Bold))
      .line(0, 1000);
  if (forMail)
    header.text(6300, 350, [&d] { return noteDateText(d.VOTNS.NOTEDATE.toInt()); }, arial(8));
  setPageHeader(std::move(header));
  documentInfo().author.clear();
  documentInfo().keywords.clear();
}

QString StudentNoteReport::nameLine() const {
  // The teacher reads a mailed note away from the program: it says whose it is.  A printout
  // keeps the line for the learner to fill in.
  if (!forMail_) return nameIs_;
  QString learner = text::clipped(GLO.UserName.str());
  if (learner.isEmpty()) learner = text::clipped(dictionary::SMTP.FromHeaderName.str());
  return nameIs_ + QLatin1Char(' ') + learner;
}

void StudentNoteReport::openTables() {
  auto& d = dictionary::dict(context());
  addTable(d.Relate.MultiMessage);
  addTable(d.Relate.Lexo_Student_Notes);
}

void StudentNoteReport::fetchHeaderRecords() {
  auto& d = dictionary::dict(context());
  d.VOTNS.NO = noteNumber_;
  const bool found = d.Access.Lexo_Student_Notes.fetch(d.VOTNS.NoKey) == tables::Status::Ok;
  if (found) documentInfo().title = text::clipped(d.VOTNS.HEADER.str());
  // A mailed file for a note that is gone would carry whatever note the buffer held last.
  if (forMail_ && !found) {
    withholdOutput();
    return;
  }
  nameIs_ = text::truncated(common::LookUpMessageText(context(), lookUpCopy_, QStringLiteral("Name:")), 30);
  // A note's PDF name in the tree that leads out of it by a link is told and not written.
  const paths::Resolved pdf = paths::resolve(pdfFileName_);
  if (!pdf.ok()) {
    ErrorStatus status;
    status.file = pdfFileName_;
    status.errorText = pdf.error;
    GlobalErrors().throwMessage(lexo::msg::PathRefused, status);
  }
  if (forMail_) {
    if (!pdf.ok()) {
      withholdOutput();
      return;
    }
    fixTarget(Target::Pdf, pdf.localPath);
  } else {
    presetFileName(pdf.localPath);
  }
}

void StudentNoteReport::openReport() {
  NoteReport::openReport();
  printedNote_ = false;
}

void StudentNoteReport::takeRecord() {
  printedNote_ = true;
  NoteReport::takeRecord();
}

Print_StudentNote::Print_StudentNote(Context& context)
    : StudentNoteReport(context, common::lookUpCopies::Print_StudentNote, false) {
  // Started on a context of its own: the note selected when it was started.
  noteNumber_ = GLO.NoteNumber;
  // The file name by its rule rather than from the 80-character global, which a long data
  // path would cut.
  pdfFileName_ = ownNotePdfFileName(noteNumber_, GLO.UserID.str());
}

void registerPrint_StudentNote() {
  procedures::define(QLatin1String(Print_StudentNote::Procedure),
                     [](Context& c) { return std::make_unique<Print_StudentNote>(c); });
}

}  // namespace lexo::grammar
