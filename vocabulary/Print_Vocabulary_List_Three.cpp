/*
 * Prints one line per record with the home, learn and third word side by side. The constructor
 * lays out the line once with callbacks, and takeRecord() sets the words and headings those
 * callbacks and the page header use, then counts and prints.
 */
#include "Print_Vocabulary_List_Three.h"

#include "dictionary/Dictionary.h"
#include "platform/window/Procedures.h"

namespace lexo::vocabulary {

using dictionary::GLO;
using namespace report;

// The headings are passed as addresses before they are constructed, so the base constructor may
// keep the pointers but must not read the strings.
Print_Vocabulary_List_Three::Print_Vocabulary_List_Three(Context& context)
    : VocabularyListReport(context, QLatin1String(Procedure),
                           {{302, 958, &HEADER1}, {2469, 938, &HEADER2}, {4625, 938, &HEADER3}}),
      detail_(219) {
  auto& d = dictionary::dict(context);
  detail_.number(10, 10, [&d] { return qint64(d.VOU.VOCABNO.toInt()); }, NumberFormat{3, false, false, false}, arial(8, Bold))
      .text(281, 10, [this] { return LEXO1; }, arial(8, Bold))
      .text(2448, 10, [this] { return LEXO2; }, arial(8))
      .text(4625, 10, [this] { return LEXO3; }, arial(8))
      .number(6771, 10, [this] { return qint64(lineCounter_); }, NumberFormat{7, false, false, true}, arial(8),
              Align::Right, 417)
      .line(0, 208);
}

void Print_Vocabulary_List_Three::takeRecord() {
  ListColumn home, learn, third;
  // Without a home language no word of the line is filled: the line keeps its number and count.
  if (home_.picked) {
    home = listColumn(home_, false);
    learn = listColumn(learn_, false);
    third = listColumn(third_, false);
  }
  LEXO1 = home.word;
  HEADER1 = home.heading;
  LEXO2 = learn.word;
  HEADER2 = learn.heading;
  LEXO3 = third.word;
  HEADER3 = third.heading;
  // Counted for every record taken, so a line without words still raises the number shown on the
  // next one.
  ++lineCounter_;
  print(detail_);
}

void registerPrint_Vocabulary_List_Three() {
  procedures::define(QLatin1String(Print_Vocabulary_List_Three::Procedure),
                     [](Context& context) { return std::make_unique<Print_Vocabulary_List_Three>(context); });
}

}  // namespace lexo::vocabulary
