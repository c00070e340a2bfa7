// The grammar topic report (see the header).
#include "PrintGrammar.h"

#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"


namespace lexo::grammar {

using dictionary::GLO;
using namespace report;

// The buffer d is captured by reference in the callbacks below, so they show the record it holds
// when they are called, not the one at construction.
PrintGrammar::PrintGrammar(Context& context) : ReportWindowManager(context, QLatin1String(Procedure)), detail_(300) {
  auto& d = dictionary::dict(context);
  // A4 in thousandths of an inch.
  geometry().paper = QSize(8268, 11693);
  // The bands must not overlap: the header ends at 700 + 1250 = 1950, the detail runs from 2000 to
  // 11000, and the footer ends at 11419, inside the paper's 11693.
  geometry().header = QRect(740, 700, 6800, 1250);
  geometry().detail = QRect(750, 2000, 6800, 9000);
  geometry().footer = QRect(740, 11200, 6800, 219);
  Band header(1250, 6800);
  header.label(0, 0, QStringLiteral("Grammar"), arial(16, Bold))
      .text(0, 380, [&d] { return text::truncated(d.VOW1.WORDDETAIL.str(), 50); }, arial(12, Bold))
      .text(0, 700, [&d] { return d.VOW1.Reference.str(); }, arial(10))
      .text(900, 700, [&d] { return d.VOW1.WordType.str(); }, arial(10))
      .text(5300, 700, [this] { return dateStamp_; }, arial(10))
      .line(0, 1100);
  setPageHeader(std::move(header));
  Band footer(219, 6800);
  footer.text(0, 0, [this] { return QStringLiteral("Page ") + QString::number(pageNumber()); }, arial(8))
      .text(3000, 0, [] { return GLO.Programmer.clipped(); }, arial(8, Italic));
  setPageFooter(std::move(footer));
  detail_.richText(0, 50, 6800, 200, [this] { return grammar_; }, arial(10));
  documentInfo().title = QLatin1String(Procedure);
  documentInfo().subject = QLatin1String(Procedure);
  documentInfo().author = QStringLiteral("LexoTeacher2009_Test10");
  setProgressText(QStringLiteral("Report Lexo_WordType1"));
  // The pass starts at title_ in the Description key and ends at the first record whose title
  // differs, upper and lower case being treated alike.
  setPass({&d.Access.Lexo_WordType1, &d.VOW1.Description,
           [this, &d] { d.VOW1.WORDDETAIL = title_; },
           [this, &d] { return text::fixedEqual(d.VOW1.WORDDETAIL.str().toUpper(), title_.toUpper()); },
           {}});
}

void PrintGrammar::openTables() { addTable(dictionary::dict(context()).Relate.Lexo_WordType1); }

// Keeps the caller's title before the pass reads other records into the same buffer; title_ then
// serves as both start value and stop test.
void PrintGrammar::fetchHeaderRecords() {
  title_ = dictionary::dict(context()).VOW1.WORDDETAIL.str();
  // The topic's title names the print job and the PDF; its subject names the procedure.
  if (!text::clipped(title_).isEmpty()) documentInfo().title = text::clipped(title_);
}

void PrintGrammar::openReport() { dateStamp_ = shortDate(today()); }

// The detail's callback reads grammar_, so it must be filled before print.
void PrintGrammar::takeRecord() {
  grammar_ = dictionary::dict(context()).VOW1.Grammar.str();
  print(detail_);
}

// Makes the report startable by its procedure name; each start builds a new object on the caller's
// context.
void registerPrintGrammar() {
  procedures::define(QLatin1String(PrintGrammar::Procedure),
                     [](Context& context) { return std::make_unique<PrintGrammar>(context); });
}

}  // namespace lexo::grammar
