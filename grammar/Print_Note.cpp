#include "Print_Note.h"

#include "dictionary/Dictionary.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"

namespace lexo::grammar {

using dictionary::GLO;
using namespace report;

Print_Note::Print_Note(Context& context)
    : ReportWindowManager(context, QLatin1String(Procedure)), noteNumber_(GLO.NoteNumber), detail_(300, 7208) {
  auto& d = dictionary::dict(context);
  Band header(700, 7208);
  header.text(0, 40, [&d] { return d.VOTN.HEADER.str(); }, arial(14, Bold), Align::Center, 7031)
      .text(0, 400, [&d] { return d.VOTN.NO.str(); }, arial(8))
      .line(0, 640);
  setPageHeader(std::move(header));
  Band footer(219, 7208);
  footer.text(0, 0, [this] { return dateStamp_; }, arial(8))
      .text(3000, 0, [this] { return QStringLiteral("Page ") + QString::number(pageNumber()); }, arial(8))
      .text(5000, 0, [] { return GLO.Programmer.clipped(); }, arial(8, Italic));
  setPageFooter(std::move(footer));
  detail_.richText(0, 40, 7198, 220, [&d] { return d.VOTN.Memo.str(); }, arial(10));
  documentInfo().subject = QStringLiteral("Print_Note");
  documentInfo().producer = QStringLiteral("Print_Note");
  documentInfo().creator = QStringLiteral("LexoStudent2009_Test3");
  setPass({&d.Access.Lexo_Teacher_Notes, &d.VOTN.NoKey, [this, &d] { d.VOTN.NO = noteNumber_; },
           [this, &d] { return d.VOTN.NO.toInt() == noteNumber_; }, {}});
}

void Print_Note::openTables() { addTable(dictionary::dict(context()).Relate.Lexo_Teacher_Notes); }

void Print_Note::fetchHeaderRecords() {
  // The note's title names the print job and the PDF.
  auto& d = dictionary::dict(context());
  d.VOTN.NO = noteNumber_;
  if (d.Access.Lexo_Teacher_Notes.fetch(d.VOTN.NoKey) == tables::Status::Ok)
    documentInfo().title = text::clipped(d.VOTN.HEADER.str());
}

void Print_Note::openReport() { dateStamp_ = shortDate(today()); }

void Print_Note::takeRecord() { print(detail_); }

void registerPrint_Note() {
  procedures::define(QLatin1String(Print_Note::Procedure), [](Context& c) { return std::make_unique<Print_Note>(c); });
}

}  // namespace lexo::grammar
