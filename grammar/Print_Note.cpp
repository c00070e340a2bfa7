/*
 * Prints one teacher note by giving NoteReport the Lexo_Teacher_Notes table and its buffer, and
 * adding a header with title and number. The constructor fixes which note is meant, and the lookup
 * before printing only supplies the document title.
 */
#include "Print_Note.h"

#include "dictionary/Dictionary.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"

namespace lexo::grammar {

using dictionary::GLO;
using namespace report;

Print_Note::Print_Note(Context& context)
    : NoteReport(context, QLatin1String(Procedure),
                 notesIn(dictionary::dict(context).Access.Lexo_Teacher_Notes, dictionary::dict(context).VOTN)) {
  // Copied once, so a later change of the global does not switch the note being printed.
  noteNumber_ = GLO.NoteNumber;
  auto& d = dictionary::dict(context);
  Band header(700, 7208);
  header.text(0, 40, [&d] { return d.VOTN.HEADER.str(); }, arial(14, Bold), Align::Center, 7031)
      .text(0, 400, [&d] { return d.VOTN.NO.str(); }, arial(8))
      .line(0, 640);
  setPageHeader(std::move(header));
}

void Print_Note::openTables() { addTable(dictionary::dict(context()).Relate.Lexo_Teacher_Notes); }

void Print_Note::fetchHeaderRecords() {
  // The note's title names the print job and the PDF.
  auto& d = dictionary::dict(context());
  // The fetch takes the number from the buffer; if it fails, the document title is left alone.
  d.VOTN.NO = noteNumber_;
  if (d.Access.Lexo_Teacher_Notes.fetch(d.VOTN.NoKey) == tables::Status::Ok)
    documentInfo().title = text::clipped(d.VOTN.HEADER.str());
}

void registerPrint_Note() {
  procedures::define(QLatin1String(Print_Note::Procedure), [](Context& c) { return std::make_unique<Print_Note>(c); });
}

}  // namespace lexo::grammar
