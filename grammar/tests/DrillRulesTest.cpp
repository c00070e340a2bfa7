// The structure drill's line check as a table of cases: the slot rules 0, 1-5, 9 and ignored
// characters, the capital rule, the ending rule and the whole result beyond what is shown.
#include "grammar/DrillRules.h"

#include <gtest/gtest.h>

using namespace lexo::grammar;

namespace {

// Order digit d looks in list d-1, so "2" means "den Tisch" or "das Brot". The fourth list is
// empty, so a slot ordered 4 finds no match here.
const DrillColumns columns = {
    QStringList{QStringLiteral("ich"), QStringLiteral("du"), QStringLiteral("Anna")},
    QStringList{QStringLiteral("den Tisch"), QStringLiteral("das Brot")},
    QStringList{QStringLiteral("heute"), QStringLiteral("morgen")},
    QStringList{},
    QStringList{QStringLiteral("gern")},
};

// The instruction word is fixed to "kaufe" and the in-sentence word to "nicht", so a case gives
// just its entries, order and endings. With both endings left at "." the ending rule passes.
DrillLine line(std::array<const char*, 6> words, const char* order, const char* ending = ".",
               const char* expected = ".") {
  DrillLine l;
  for (size_t k = 0; k < 6; ++k) l.entries[k] = QString::fromUtf8(words[k]);
  l.wordOrder = QString::fromUtf8(order);
  l.instructionWord = QStringLiteral("kaufe");
  l.inSentence = QStringLiteral("nicht");
  l.endingChoice = QString::fromUtf8(ending);
  l.expectedEnding = QString::fromUtf8(expected);
  return l;
}

// Character k of the order rules entry k, and an ignored character still uses up its entry: in
// "16780" the 0 checks the fifth entry. Each failed slot puts its own marker in the line in place
// of the word. With "1092", "Anna" is in column 1, "kaufe" is the instruction word, "kein" is not
// "nicht" and gives "-?-?-", and "das Brot" is in column 2. A wrong ending stays in the line and "
// .!?X" follows it.
TEST(DrillCheck, LineTable) {
  struct Case {
    const char* what;
    DrillLine line;
    const char* result;
    bool wrong;
  } cases[] = {
      {"capital retry passes", line({"Ich", "kaufe", "das Brot", "heute", "", ""}, "1023    "),
       "Ich kaufe das Brot heute.", false},
      {"lower-case first word fails the capital rule",
       line({"ich", "kaufe", "das Brot", "heute", "", ""}, "1023    "), "AaZz kaufe das Brot heute.", true},
      {"a column word beginning with a capital is not found in lower case",
       line({"anna", "kaufe", "", "", "", ""}, "10      "), "AaZz kaufe.", true},
      {"slots past the order are ignored", line({"Anna", "kaufe", "das Brot", "heute", "Unsinn", "x"}, "1023"),
       "Anna kaufe das Brot heute.", false},
      {"characters 6 to 8 and letters are ignored",
       line({"Anna", "Unsinn", "x", "y", "kaufe", ""}, "16780   "), "Anna kaufe.", false},
      {"instruction word order 1230", line({"Anna", "das Brot", "heute", "kaufe", "a", "b"}, "1230"),
       "Anna das Brot heute kaufe.", false},
      {"missing column word", line({"Anna", "kaufe", "den Stuhl", "heute", "", ""}, "1023"),
       "Anna kaufe xxxxx heute.", true},
      {"wrong instruction word", line({"Anna", "kauft", "das Brot", "", "", ""}, "102"), "Anna ?-?- das Brot.", true},
      {"wrong in-sentence word", line({"Anna", "kaufe", "kein", "das Brot", "", ""}, "1092"),
       "Anna kaufe -?-?- das Brot.", true},
      {"empty column slot", line({"Anna", "", "", "", "", ""}, "14"), "Anna xxxxx.", true},
      {"wrong ending", line({"Anna", "kaufe", "", "", "", ""}, "10", "?", "."), "Anna kaufe? .!?X", true},
      {"no ending chosen", line({"Anna", "kaufe", "", "", "", ""}, "10", "X", "."), "Anna kaufe .!?X", true},
      {"question expected and given", line({"Anna", "kaufe", "", "", "", ""}, "10", "?", "?"), "Anna kaufe?", false},
      // A line that asks for no ending passes with or without one.
      {"X expected, none given", line({"Anna", "kaufe", "", "", "", ""}, "10", "X", "X"), "Anna kaufe", false},
      {"blank expected, full stop given", line({"Anna", "kaufe", "", "", "", ""}, "10", ".", " "), "Anna kaufe.",
       false},
  };
  for (const Case& c : cases) {
    // The expectations below do not stop the loop, so a failure needs the case's name to be traced
    // to its row.
    SCOPED_TRACE(c.what);
    const DrillResult r = checkDrillLine(c.line, columns);
    EXPECT_EQ(r.line, QString::fromUtf8(c.result));
    EXPECT_EQ(r.wrong, c.wrong);
  }
}

TEST(DrillCheck, LongLineKeepsItsEndingBeyondWhatIsShown) {
  DrillColumns wide;
  QStringList words;
  // Each word has 19 characters, "Wort0" and 14 times "x". Six of them with five spaces and the
  // "!" make a line of 120.
  for (int k = 0; k < 6; ++k) words << QStringLiteral("Wort%1").arg(k) + QString(14, QLatin1Char('x'));
  wide[0] = words;
  DrillLine l;
  for (size_t k = 0; k < 6; ++k) l.entries[k] = words[qsizetype(k)];
  // All six entries are looked up in the first column, the one list filled here.
  l.wordOrder = QStringLiteral("111111");
  l.endingChoice = QStringLiteral("!");
  l.expectedEnding = QStringLiteral("!");
  const DrillResult r = checkDrillLine(l, wide);
  // Guards the test itself: if the line fitted the shown width, the ending check below would prove
  // nothing about cutting.
  EXPECT_GT(r.line.size(), DrillResultWidth);
  EXPECT_TRUE(r.line.endsWith(QLatin1Char('!')));
  EXPECT_FALSE(r.wrong);
}

}  // namespace
