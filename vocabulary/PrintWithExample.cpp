/*
 * Prints one block per record, the home word and its example on the left, the learn word and its
 * example on the right. The constructor lays the block out once with callbacks; takeRecord() fills
 * the members those callbacks read, raises the count and then prints, so the filling has to come
 * before print().
 */
#include "PrintWithExample.h"

#include "dictionary/Dictionary.h"
#include "platform/window/Procedures.h"

namespace lexo::vocabulary {

using dictionary::GLO;
using namespace report;

PrintWithExample::PrintWithExample(Context& context)
    : VocabularyListReport(context, QLatin1String(Procedure), {{302, 958, &HEADER1}, {3542, 938, &HEADER2}}),
      detail_(375, 7198) {
  setProgressText(QLatin1String(Procedure));
  readsThird_ = false;
  readsExamples_ = true;
  auto& d = dictionary::dict(context);
  detail_.number(10, 10, [&d] { return qint64(d.VOU.VOCABNO.toInt()); }, NumberFormat{3, false, false, false}, arial(8, Bold))
      .text(292, 0, [this] { return LEXO1; }, arial(8, Bold), Align::Left, 2698, 146)
      .multiLineText(292, 146, 3135, 146, [this] { return LEXO1SAMPLE; }, arial(8))
      .text(3510, 0, [this] { return LEXO2; }, arial(8), Align::Left, 2698, 146)
      .multiLineText(3500, 146, 3135, 146, [this] { return LEXO2SAMPLE; }, arial(8))
      .number(6781, 10, [this] { return qint64(lineCounter_); }, NumberFormat{7, false, false, true}, arial(8),
              Align::Right, 417)
      .line(0, 365);
}

void PrintWithExample::takeRecord() {
  ListColumn home, learn;
  // Both columns are new for each record, so without a home language the words, examples and
  // headings are overwritten instead of staying from the record before; the learn side is left out
  // then too.
  if (home_.picked) {
    home = listColumn(home_, true);
    learn = listColumn(learn_, true);
  }
  LEXO1 = home.word;
  HEADER1 = home.heading;
  LEXO1SAMPLE = home.example;
  LEXO2 = learn.word;
  HEADER2 = learn.heading;
  LEXO2SAMPLE = learn.example;
  ++lineCounter_;
  print(detail_);
}

void registerPrintWithExample() {
  procedures::define(QLatin1String(PrintWithExample::Procedure),
                     [](Context& context) { return std::make_unique<PrintWithExample>(context); });
}

}  // namespace lexo::vocabulary
