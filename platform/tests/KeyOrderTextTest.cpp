// Reads in the order of a text key, over words whose letters fold beyond ASCII: every batch moves
// on from the last row exactly as the key's index orders, so no row is lost, repeated or taken
// for damage, in either direction and from a position.
#include "TestSupport.h"
#include "platform/tables/FileManager.h"
#include "platform/text/Text.h"

#include <gtest/gtest.h>
#include <algorithm>

using namespace lexo;
using namespace lexo::tables;
using namespace lexo::tables::type;

namespace {

TableDecl foldedWordsDecl() {
  TableDecl t;
  t.label = "FoldedWords";
  t.prefix = "FWD";
  t.fields = {{"FWD:Number", LONG}, {"FWD:Word", STRING(20)}};
  t.keys = {
      KeyDecl{.name = "FWD:CaseBlindKey", .components = {{"FWD:Word"}}, .unique = false, .nocase = true},
      KeyDecl{.name = "FWD:ExactKey", .components = {{"FWD:Word"}}, .unique = false},
  };
  t.finish();
  return t;
}

// Letters that fold one to one, letters whose folding changes their length or leaves Latin-1
// (sharp s, micro sign, capital Y with diaeresis, dotted and dotless i), other scripts, signs
// that do not fold, trailing blanks.
const char* const Words[] = {"Müller",  "MÜLLER", "muller", "Straße",  "STRASSE", "strasse", "İstanbul",
                             "ISTANBUL", "ışık",   "Zoë",    "ZOË",     "Ωmega",   "ωmega",   "µ-Meter",
                             "Μ-METER",  "À la",   "à la",   "Æsir",    "æsir",    "Øre",     "×2",
                             "÷2",       "Ÿ",      "ÿ",      "Þorn",    "þorn",    "word  ", "WORD"};

struct Row {
  int number;
  QByteArray order;  // the key's value as its index holds it
};

class KeyOrderText : public ::testing::Test {
 protected:
  void SetUp() override {
    manager.open();
    ASSERT_TRUE(manager.beginTransaction());
    for (int i = 0; i < 250; ++i) {  // runs of nine or so equal words, several batches
      manager.primeRecord();
      record.field("FWD:Number") = i + 1;
      record.field("FWD:Word") = QString::fromUtf8(Words[(i * 5) % std::size(Words)]);
      ASSERT_EQ(manager.insert(), Status::Ok);
    }
    ASSERT_TRUE(manager.commit());
  }
  void TearDown() override { manager.close(); }

  std::vector<Row> rows(bool caseBlind) {
    std::vector<Row> v;
    for (int i = 0; i < 250; ++i) {
      const QString word = QString::fromUtf8(Words[(i * 5) % std::size(Words)]);
      v.push_back({i + 1, (caseBlind ? text::folded(word) : text::clipped(word)).toUtf8()});
    }
    return v;
  }
  static std::vector<int> ordered(std::vector<Row> v, bool backward) {
    std::stable_sort(v.begin(), v.end(), [](const Row& a, const Row& b) { return a.order < b.order; });
    if (backward) std::reverse(v.begin(), v.end());
    std::vector<int> n;
    for (const Row& r : v) n.push_back(r.number);
    return n;
  }
  std::vector<int> read(bool backward) {
    std::vector<int> n;
    Status s;
    while ((s = backward ? manager.previous() : manager.next()) == Status::Ok) n.push_back(int(record.field("FWD:Number").toInt()));
    EXPECT_EQ(s, Status::EndOfFile);
    return n;
  }

  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  TableDecl decl = foldedWordsDecl();
  Record record{decl};
  ErrorStatus status;
  FileManager manager{decl, record, status, [] { return QStringLiteral("FoldedWords.tps"); }};
};

TEST_F(KeyOrderText, WholeReadsInBothDirectionsFollowTheIndex) {
  for (const bool caseBlind : {true, false}) {
    SCOPED_TRACE(caseBlind ? "case-blind key" : "exact key");
    const KeyDecl* key = decl.keyOf(caseBlind ? "FWD:CaseBlindKey" : "FWD:ExactKey");
    manager.setOrder(key);
    EXPECT_EQ(read(false), ordered(rows(caseBlind), false));
    manager.setOrderFromEnd(key);
    EXPECT_EQ(read(true), ordered(rows(caseBlind), true));
  }
  EXPECT_TRUE(boxes.ids().empty()) << "no read was taken for a damaged file";
}

TEST_F(KeyOrderText, ReadsFromATypedWordStartAtItsFoldedValue) {
  for (const char* typed : {"mÜLLER", "STRASSE", "istanbul", "ω", "ÿ"}) {
    SCOPED_TRACE(typed);
    const QByteArray from = text::folded(QString::fromUtf8(typed)).toUtf8();
    std::vector<Row> after;
    for (const Row& r : rows(true))
      if (r.order >= from) after.push_back(r);
    record.clear();
    record.field("FWD:Word") = QString::fromUtf8(typed);
    manager.setOrderFromBuffer(*decl.keyOf("FWD:CaseBlindKey"));
    EXPECT_EQ(read(false), ordered(after, false));
  }
  EXPECT_TRUE(boxes.ids().empty());
}

}  // namespace
