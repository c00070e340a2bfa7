/*
 * Prints one note through the table, key and callbacks that a derived report passes in, so that
 * report adds little more than its header and title. A single pass puts the note number into the
 * buffer, starts there by the key and goes on while the buffer still holds that number.
 */
#include "NoteReport.h"

#include "dictionary/Globals.h"

namespace lexo::grammar {

using dictionary::GLO;
using namespace report;

NoteReport::NoteReport(Context& context, const QString& procedureName, const Notes& notes)
    : ReportWindowManager(context, procedureName), detail_(300, 7208) {
  Band footer(219, 7208);
  footer.text(0, 0, [this] { return dateStamp_; }, arial(8))
      .text(3000, 0, [this] { return QStringLiteral("Page ") + QString::number(pageNumber()); }, arial(8))
      .text(5000, 0, [] { return GLO.Programmer.clipped(); }, arial(8, Italic));
  setPageFooter(std::move(footer));
  detail_.richText(0, 40, 7198, 220, notes.text, arial(10));
  documentInfo().subject = QStringLiteral("Print_Note");
  documentInfo().producer = QStringLiteral("Print_Note");
  documentInfo().creator = QStringLiteral("LexoStudent2009_Test3");
  // Both callbacks read noteNumber_ when they run, not here: derived constructors assign it only
  // after this one has finished.
  setPass({notes.file, notes.key, [this, set = notes.setNumber] { set(noteNumber_); },
           [this, number = notes.number] { return number() == noteNumber_; }, {}});
}

void NoteReport::openReport() { dateStamp_ = shortDate(today()); }

void NoteReport::takeRecord() { print(detail_); }

}  // namespace lexo::grammar
