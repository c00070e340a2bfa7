// The table layer on real files: keys, numbering, rules, order, counts, opening and repair.
#include "TableUnderTest.h"
#include "TestSupport.h"
#include "platform/context/Context.h"
#include "platform/tables/FileManager.h"
#include "platform/text/Text.h"

#include "platform/paths/DataPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <tuple>
#include <sqlite3.h>
#include <sys/stat.h>

using namespace lexo;
using namespace lexo::tables;
using namespace lexo::tables::type;

namespace {

// A small table with one of everything the dictionary's tables use.
TableDecl probeDecl(int version = 3) {
  TableDecl t;
  t.label = "Probe";
  t.prefix = "PRB";
  t.version = version;
  t.fields = {
      {"PRB:Number", DECIMAL(5, 0)},
      {"PRB:Code", STRING(1)},
      {"PRB:Level", BYTE},
      {"PRB:Word", STRING(10)},
      {"PRB:Name", CSTRING(8)},
      {"PRB:Price", DECIMAL(9, 2)},
      {"PRB:Score", SHORT},
      {"PRB:Texts", STRING(5), 3},
  };
  t.memos = {{"PRB:Note", 20}};
  t.keys = {
      KeyDecl{.name = "PRB:NumberKey", .components = {{"PRB:Number"}}, .unique = true, .nocase = true,
              .optional = true, .primary = true, .autoNumber = true, .description = "by Number"},
      KeyDecl{.name = "PRB:WordKey", .components = {{"PRB:Word"}}, .unique = false, .nocase = true},
      KeyDecl{.name = "PRB:NameKey", .components = {{"PRB:Name"}}, .unique = true, .optional = true},
      KeyDecl{.name = "PRB:ScoreKey", .components = {{"PRB:Score", true}, {"PRB:Word"}}, .unique = false},
  };
  t.initialValues = {{"PRB:Code", QStringLiteral("R")}, {"PRB:Level", 1}};
  t.memoPlaces = {{"PRB:Code", 1}};
  t.rules = {
      RuleDecl{.fieldNumber = 2, .field = "PRB:Code", .kind = RuleKind::List, .list = "]R[]S[",
               .fieldText = "Code letter", .ruleText = "'Read','Say'"},
      RuleDecl{.fieldNumber = 4, .field = "PRB:Level", .kind = RuleKind::Range, .low = 1, .high = 250,
               .fieldText = "PRB:Level", .ruleText = "1 .. 250"},
  };
  t.finish();
  return t;
}

// Numbered within a group: the auto-numbered key has a leading component.
TableDecl groupedDecl() {
  TableDecl t;
  t.label = "Grouped";
  t.prefix = "GRP";
  t.fields = {{"GRP:Group", SHORT}, {"GRP:Line", LONG}, {"GRP:Text", STRING(20)}};
  t.keys = {KeyDecl{.name = "GRP:LineKey", .components = {{"GRP:Group"}, {"GRP:Line"}}, .unique = false,
                    .autoNumber = true}};
  t.finish();
  return t;
}

using Table = test::TableUnderTest;

class TableLayer : public ::testing::Test {
 protected:
  test::DataTree tree;
  test::MessageBoxWatcher boxes;
};

TEST_F(TableLayer, MissingFileIsCreatedOnFirstUseAndOpensNest) {
  Table t(probeDecl(), "C:\\ZVQ_Main\\LexoMain\\Probe.tps");
  t.manager.open();
  EXPECT_FALSE(QFile::exists(tree.path("ZVQ_Main/LexoMain/Probe.tps"))) << "opening alone must not touch the file";
  EXPECT_EQ(t.manager.records(), 0);
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/Probe.tps")));
  t.manager.open();
  t.manager.close();
  EXPECT_TRUE(t.manager.isPhysicallyOpen()) << "one close of two opens leaves it open";
  t.manager.close();
  EXPECT_FALSE(t.manager.isPhysicallyOpen());
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(TableLayer, UseBeforeOpenIsReported) {
  Table t(probeDecl(), "Probe.tps");
  EXPECT_EQ(t.manager.fetch("PRB:NumberKey"), Status::Failed);
  EXPECT_EQ(boxes.ids(), std::vector<int>{msg::FileUsageError});
}

TEST_F(TableLayer, WidthsCountCharactersAndNeverCutOneInHalf) {
  Table t(probeDecl(), "Probe.tps");
  struct Case {
    const char* field;
    QString value;
    QString stored;
  } cases[] = {
      {"PRB:Word", QStringLiteral("안녕하세요 여러분 반갑습니다"), QStringLiteral("안녕하세요 여러분")},
      {"PRB:Word", QStringLiteral("Işık İstanbul"), QStringLiteral("Işık İstan")},
      {"PRB:Name", QStringLiteral("ab😀cdefgh"), QStringLiteral("ab😀cdef")},  // CSTRING(8): 7 characters
      {"PRB:Word", QStringLiteral("trail   "), QStringLiteral("trail")},
  };
  for (const Case& c : cases) {
    t.f(c.field) = c.value;
    EXPECT_EQ(t.f(c.field).str(), c.stored) << c.field;
    EXPECT_EQ(text::characterCount(t.f(c.field).str()), text::characterCount(c.stored));
  }
  t.manager.open();
  t.manager.primeRecord();
  t.f("PRB:Word") = QStringLiteral("안녕하세요 여러분 반갑습니다");
  ASSERT_EQ(t.manager.tryInsert(), Status::Ok);
  t.manager.setOrder(nullptr);
  ASSERT_EQ(t.manager.next(), Status::Ok);
  EXPECT_EQ(t.f("PRB:Word").str(), QStringLiteral("안녕하세요 여러분"));
  EXPECT_TRUE(t.f("PRB:Word") == QStringLiteral("안녕하세요 여러분   ")) << "trailing blanks do not count";
  t.manager.close();
}

TEST_F(TableLayer, NumbersKeepTheirDeclaredWidthAndDecimalsStayExact) {
  Table t(probeDecl(), "Probe.tps");
  t.f("PRB:Level") = 256 + 7;
  EXPECT_EQ(t.f("PRB:Level").toInt(), 7);
  t.f("PRB:Score") = 40000;
  EXPECT_EQ(t.f("PRB:Score").toInt(), 40000 - 65536);
  t.f("PRB:Price") = QStringLiteral("0.1");
  Decimal sum = t.f("PRB:Price").toDecimal();
  for (int i = 0; i < 9; ++i) sum = Decimal::fromUnits(sum.units() + 10, 2);
  EXPECT_EQ(sum.toString(), QStringLiteral("1.00"));
  t.f("PRB:Price") = QStringLiteral("12.345");
  EXPECT_EQ(t.f("PRB:Price").str(), QStringLiteral("12.35"));
  t.manager.open();
  t.manager.primeRecord();
  t.f("PRB:Price") = QStringLiteral("-9999999.99");
  ASSERT_EQ(t.manager.tryInsert(), Status::Ok);
  t.manager.setOrder(nullptr);
  ASSERT_EQ(t.manager.next(), Status::Ok);
  EXPECT_EQ(t.f("PRB:Price").str(), QStringLiteral("-9999999.99"));
  t.manager.close();
}

TEST_F(TableLayer, AutoNumberingOnUniqueDupAndGroupedKeys) {
  Table t(probeDecl(), "Probe.tps");
  t.manager.open();
  for (int i = 1; i <= 3; ++i) {
    t.manager.primeRecord();
    EXPECT_EQ(t.f("PRB:Number").toInt(), i);
    ASSERT_EQ(t.manager.tryInsert(), Status::Ok);
  }
  // A second context primed the same number: the insert takes the next one instead of failing.
  Table other(probeDecl(), "Probe.tps");
  other.manager.open();
  other.manager.primeRecord();
  t.manager.primeRecord();
  ASSERT_EQ(t.manager.tryInsert(), Status::Ok);
  ASSERT_EQ(other.manager.tryInsert(), Status::Ok);
  EXPECT_EQ(other.f("PRB:Number").toInt(), 5);
  other.manager.close();
  t.manager.close();

  Table g(groupedDecl(), "Grouped.tps");
  g.manager.open();
  for (int group : {1, 2, 1, 1, 2}) {
    g.manager.primeRecord();
    g.f("GRP:Group") = group;
    g.manager.primeAutoNumber();
    ASSERT_EQ(g.manager.tryInsert(), Status::Ok);
  }
  std::vector<std::pair<int, int>> seen;
  g.manager.setOrder(g.decl.keyOf("GRP:LineKey"));
  while (g.manager.next() == Status::Ok) seen.emplace_back(int(g.f("GRP:Group").toInt()), int(g.f("GRP:Line").toInt()));
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}}));
  g.manager.close();

  // The same key optional: records left out of it (all components zero) never disturb the
  // numbering, within a group or without one.
  TableDecl optionalDecl = groupedDecl();
  optionalDecl.keys[0].optional = true;
  Table o(optionalDecl, "GroupedOpt.tps");
  o.manager.open();
  struct Step {
    int group;  // -1: a record left out of the key, written without numbering
    int line;   // the number it must get
  } steps[] = {{-1, 0}, {0, 1}, {-1, 0}, {3, 1}, {0, 2}, {3, 2}, {-1, 0}, {3, 3}};
  for (const Step& s : steps) {
    o.manager.primeRecord();
    if (s.group < 0) {
      o.f("GRP:Line") = 0;
      ASSERT_EQ(o.manager.insertDirect(), Status::Ok);
      continue;
    }
    o.f("GRP:Group") = s.group;
    o.manager.primeAutoNumber();
    EXPECT_EQ(o.f("GRP:Line").toInt(), s.line) << "group " << s.group;
    ASSERT_EQ(o.manager.tryInsert(), Status::Ok);
  }
  EXPECT_EQ(o.manager.records(), 8);
  o.manager.close();
}

TEST_F(TableLayer, DuplicateKeyIsRefusedAndTellsWhich) {
  Table t(probeDecl(), "Probe.tps");
  t.manager.open();
  ASSERT_EQ(t.add({{"PRB:Name", QStringLiteral("Anna")}}), Status::Ok);
  EXPECT_EQ(t.add({{"PRB:Name", QStringLiteral("Anna   ")}}), Status::DuplicateKey) << "trailing blanks do not make a new key";
  EXPECT_TRUE(boxes.ids().empty()) << "tryInsert refuses silently";
  t.manager.primeRecord();
  t.f("PRB:Name") = "Anna";
  EXPECT_EQ(t.manager.insert(), Status::DuplicateKey);
  ASSERT_EQ(boxes.ids(), std::vector<int>{msg::DuplicateKey});
  EXPECT_EQ(boxes.shown().back().text, QStringLiteral("Adding this record creates a duplicate entry for the key: PRB:NameKey"));
  EXPECT_EQ(t.manager.records(), 1);
  // Blank names are left out of the optional key, so any number of them may exist.
  EXPECT_EQ(t.add({}), Status::Ok);
  EXPECT_EQ(t.add({}), Status::Ok);
  t.manager.close();
}

TEST_F(TableLayer, CaseBlindKeysFoldUnicodeTheSameWayForInsertAndLookUp) {
  Table t(probeDecl(), "Probe.tps");
  t.manager.open();
  for (const char* word : {"Äpfel", "ÉCOLE", "İstanbul", "ışık", "Cancel"}) ASSERT_EQ(t.add({{"PRB:Word", QString::fromUtf8(word)}}), Status::Ok);
  struct Case {
    const char* lookUp;
    const char* found;
  } cases[] = {{"äPFEL", "Äpfel"}, {"école", "ÉCOLE"}, {"istanbul", "İstanbul"}, {"ISTANBUL", "İstanbul"},
               {"IŞIK", "ışık"}, {"CANCEL", "Cancel"}, {"cancel  ", "Cancel"}};
  for (const Case& c : cases) {
    t.manager.buffer().clear();
    t.f("PRB:Word") = QString::fromUtf8(c.lookUp);
    ASSERT_EQ(t.manager.fetch("PRB:WordKey"), Status::Ok) << c.lookUp;
    EXPECT_EQ(t.f("PRB:Word").str(), QString::fromUtf8(c.found));
  }
  t.f("PRB:Word") = "Apfel";
  EXPECT_EQ(t.manager.fetch("PRB:WordKey"), Status::NotFound) << "folding is not accent stripping";
  t.manager.close();
}

TEST_F(TableLayer, OptionalKeyLeavesOutBlankRecords) {
  Table t(probeDecl(), "Probe.tps");
  t.manager.open();
  t.manager.primeRecord();
  t.f("PRB:Number") = 0;
  ASSERT_EQ(t.manager.insertDirect(), Status::Ok) << "a primed record keeps the zero the caller set";
  t.manager.buffer().clear();
  t.f("PRB:Number") = 0;
  EXPECT_EQ(t.manager.fetch("PRB:NumberKey"), Status::NotFound);
  EXPECT_EQ(t.manager.records(), 1);
  t.manager.close();
}

TEST_F(TableLayer, RulesRefuseManagerWritesButNotDirectOnes) {
  Table t(probeDecl(), "Probe.tps");
  t.manager.open();
  struct Case {
    const char* code;
    int level;
    int failingField;
  } cases[] = {{"R", 1, 0}, {"S", 250, 0}, {"r", 1, 2}, {"X", 1, 2}, {"", 1, 2}, {"R", 0, 4}, {"R", 251 - 256 + 256, 4}};
  for (const Case& c : cases) {
    t.manager.primeRecord();
    t.f("PRB:Code") = c.code;
    t.f("PRB:Level") = c.level;
    EXPECT_EQ(t.manager.firstFailingRule(), c.failingField) << c.code << " " << c.level;
  }
  t.manager.primeRecord();
  t.f("PRB:Code") = "r";
  const auto before = t.manager.records();
  EXPECT_EQ(t.manager.insert(), Status::RuleFailed);
  EXPECT_TRUE(boxes.ids().empty()) << "the manager refuses without a message";
  EXPECT_EQ(t.manager.records(), before);
  EXPECT_EQ(t.manager.insertDirect(), Status::Ok);
  EXPECT_EQ(t.manager.records(), before + 1);

  // With messages: 17 for a list rule, 18 for a range rule, with the field and rule texts.
  EXPECT_EQ(t.manager.validateFieldServer(2, true), LevelNotify);
  t.f("PRB:Code") = "R";
  t.f("PRB:Level") = 0;
  EXPECT_EQ(t.manager.validateFieldServer(4, true), LevelNotify);
  EXPECT_EQ(t.manager.validateFieldServer(3, true), LevelBenign) << "a field without a rule passes";
  ASSERT_EQ(boxes.ids(), (std::vector<int>{msg::ValueError, msg::RangeError}));
  EXPECT_EQ(boxes.shown()[boxes.shown().size() - 2].text, QStringLiteral("The value of Code letter must be in the list : 'Read','Say'."));
  EXPECT_EQ(boxes.shown().back().text, QStringLiteral("The value of PRB:Level must be in range 1 .. 250."));
  EXPECT_EQ(boxes.shown().back().title, QStringLiteral("Range Error"));
  t.manager.close();
}

TEST_F(TableLayer, FileOrderIsInsertionOrderAndStaysAfterDeletes) {
  Table t(probeDecl(), "Probe.tps");
  t.manager.open();
  for (const char* w : {"delta", "alpha", "charlie", "bravo", "echo"}) ASSERT_EQ(t.add({{"PRB:Word", QString::fromUtf8(w)}}), Status::Ok);
  t.f("PRB:Word") = "charlie";
  ASSERT_EQ(t.manager.fetch("PRB:WordKey"), Status::Ok);
  ASSERT_EQ(t.manager.deleteRecord(), Status::Ok);
  ASSERT_EQ(t.add({{"PRB:Word", QStringLiteral("foxtrot")}}), Status::Ok);
  auto scan = [&](const KeyDecl* key, bool backward) {
    QStringList words;
    t.manager.setOrder(key);
    while ((backward ? t.manager.previous() : t.manager.next()) == Status::Ok) words << t.f("PRB:Word").str();
    return words;
  };
  EXPECT_EQ(scan(nullptr, false), QStringList({"delta", "alpha", "bravo", "echo", "foxtrot"}));
  EXPECT_EQ(scan(nullptr, true), QStringList({"foxtrot", "echo", "bravo", "alpha", "delta"}));
  EXPECT_EQ(scan(t.decl.keyOf("PRB:WordKey"), false), QStringList({"alpha", "bravo", "delta", "echo", "foxtrot"}));
  EXPECT_EQ(t.manager.records(), 5);
  t.manager.close();
}

TEST_F(TableLayer, DescendingComponentsAndPositioningFromTheBuffer) {
  Table t(probeDecl(), "Probe.tps");
  t.manager.open();
  // More rows than one read batch, so positioning across batches is exercised too.
  for (int i = 0; i < 300; ++i)
    ASSERT_EQ(t.add({{"PRB:Score", i % 3}, {"PRB:Word", QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0'))}}), Status::Ok);
  const KeyDecl* key = t.decl.keyOf("PRB:ScoreKey");
  t.manager.setOrder(key);
  int count = 0;
  int lastScore = 99;
  QString lastWord;
  while (t.manager.next() == Status::Ok) {
    const int score = int(t.f("PRB:Score").toInt());
    ASSERT_LE(score, lastScore);
    if (score == lastScore) {
      ASSERT_LT(lastWord, t.f("PRB:Word").str());
    }
    lastScore = score;
    lastWord = t.f("PRB:Word").str();
    ++count;
  }
  EXPECT_EQ(count, 300);
  // From the buffer: score 1, word "w150" onward.
  t.manager.buffer().clear();
  t.f("PRB:Score") = 1;
  t.f("PRB:Word") = "w150";
  t.manager.setOrderFromBuffer(*key);
  ASSERT_EQ(t.manager.next(), Status::Ok);
  EXPECT_EQ(t.f("PRB:Word").str(), QStringLiteral("w151"));
  ASSERT_EQ(t.manager.previous(), Status::Ok);
  EXPECT_EQ(t.f("PRB:Word").str(), QStringLiteral("w148")) << "previous steps back over the buffer's start";
  t.manager.close();
}

// Key order over several read batches where many records share their key values: every record
// once, equal values in file order (reversed when reading backward), from the start, from the
// end and from a position in the middle of an equal run.
TEST_F(TableLayer, KeyOrderAcrossBatchesWithEqualValuesAndDescendingKeys) {
  Table t(probeDecl(), "Probe.tps");
  t.manager.open();
  struct Row {
    int number, score;
    QString word;
  };
  std::vector<Row> rows;
  ASSERT_TRUE(t.manager.beginTransaction());
  for (int i = 0; i < 700; ++i) {
    // Three words in mixed case (the word key is case-blind), two scores: runs of ~117 equal keys.
    const QString word = (i % 2 ? QStringLiteral("W") : QStringLiteral("w")) + QString::number(i % 3);
    ASSERT_EQ(t.add({{"PRB:Score", i % 2}, {"PRB:Word", word}}), Status::Ok);
    rows.push_back({int(t.f("PRB:Number").toInt()), i % 2, word});
  }
  ASSERT_TRUE(t.manager.commit());
  auto folded = [](const QString& w) { return w.toLower(); };
  auto byWord = [&](const Row& a, const Row& b) {
    return std::pair(folded(a.word), a.number) < std::pair(folded(b.word), b.number);
  };
  auto byScore = [&](const Row& a, const Row& b) {  // score descending, then word, then file order
    return std::tuple(-a.score, a.word, a.number) < std::tuple(-b.score, b.word, b.number);
  };
  auto numbers = [](std::vector<Row> v, auto less, bool backward) {
    std::stable_sort(v.begin(), v.end(), less);
    if (backward) std::reverse(v.begin(), v.end());
    std::vector<int> n;
    for (const Row& r : v) n.push_back(r.number);
    return n;
  };
  auto read = [&](bool backward) {
    std::vector<int> n;
    while ((backward ? t.manager.previous() : t.manager.next()) == Status::Ok) n.push_back(int(t.f("PRB:Number").toInt()));
    return n;
  };
  struct Case {
    const char* key;
    std::function<bool(const Row&, const Row&)> less;
  } cases[] = {{"PRB:WordKey", byWord}, {"PRB:ScoreKey", byScore}};
  for (const Case& c : cases) {
    const KeyDecl* key = t.decl.keyOf(QString::fromLatin1(c.key));
    t.manager.setOrder(key);
    EXPECT_EQ(read(false), numbers(rows, c.less, false)) << c.key;
    t.manager.setOrderFromEnd(key);
    EXPECT_EQ(read(true), numbers(rows, c.less, true)) << c.key << " backward";
    // Forward, then back: previous gives the records before the current one.
    t.manager.setOrder(key);
    std::vector<int> forward;
    for (int i = 0; i < 300; ++i) {
      ASSERT_EQ(t.manager.next(), Status::Ok);
      forward.push_back(int(t.f("PRB:Number").toInt()));
    }
    for (int i = 298; i >= 0; --i) {
      ASSERT_EQ(t.manager.previous(), Status::Ok);
      EXPECT_EQ(t.f("PRB:Number").toInt(), forward[size_t(i)]) << c.key;
    }
    EXPECT_EQ(t.manager.previous(), Status::EndOfFile);
  }
  // Positioned on a value many records share: from the first of them, in file order.
  std::vector<Row> fromW1;
  for (const Row& r : rows)
    if (folded(r.word) >= QStringLiteral("w1")) fromW1.push_back(r);
  t.manager.buffer().clear();
  t.f("PRB:Word") = "W1";
  t.manager.setOrderFromBuffer(*t.decl.keyOf("PRB:WordKey"));
  EXPECT_EQ(read(false), numbers(fromW1, byWord, false));
  std::vector<Row> toW1;
  for (const Row& r : rows)
    if (folded(r.word) <= QStringLiteral("w1")) toW1.push_back(r);
  t.manager.buffer().clear();
  t.f("PRB:Word") = "w1";
  t.manager.setOrderFromBuffer(*t.decl.keyOf("PRB:WordKey"));
  EXPECT_EQ(read(true), numbers(toW1, byWord, true)) << "backward from a position includes its equal run";
  // Descending first component: score 0 comes after score 1; word "w1" of score 0 onward.
  std::vector<Row> fromScore0;
  for (const Row& r : rows)
    if (r.score == 0 && r.word >= QStringLiteral("w1")) fromScore0.push_back(r);
  t.manager.buffer().clear();
  t.f("PRB:Score") = 0;
  t.f("PRB:Word") = "w1";
  t.manager.setOrderFromBuffer(*t.decl.keyOf("PRB:ScoreKey"));
  EXPECT_EQ(read(false), numbers(fromScore0, byScore, false));
  t.manager.close();
}

// A list reads from a value of its key's first components (the rest only order it) and goes on
// from a row it holds, in both directions, over several batches and through runs of equal keys.
TEST_F(TableLayer, ReadsFromLeadingComponentsAndGoesOnFromARow) {
  Table t(probeDecl(), "Probe.tps");
  t.manager.open();
  struct Row {
    int number, score;
    QString word;
  };
  std::vector<Row> rows;
  ASSERT_TRUE(t.manager.beginTransaction());
  for (int i = 0; i < 500; ++i) {
    const QString word = QStringLiteral("w%1").arg((i * 7) % 5);
    ASSERT_EQ(t.add({{"PRB:Score", i % 3}, {"PRB:Word", word}}), Status::Ok);
    rows.push_back({int(t.manager.currentRow()), i % 3, word});  // by row id
  }
  ASSERT_TRUE(t.manager.commit());
  // The score key: score descending, then word, then file order.
  auto inOrder = [&](auto keep, bool backward) {
    std::vector<Row> v;
    for (const Row& r : rows)
      if (keep(r)) v.push_back(r);
    std::stable_sort(v.begin(), v.end(), [](const Row& a, const Row& b) {
      return std::tuple(-a.score, a.word, a.number) < std::tuple(-b.score, b.word, b.number);
    });
    if (backward) std::reverse(v.begin(), v.end());
    std::vector<int> n;
    for (const Row& r : v) n.push_back(r.number);
    return n;
  };
  auto read = [&](bool backward) {
    std::vector<int> n;
    while ((backward ? t.manager.previous() : t.manager.next()) == Status::Ok) n.push_back(int(t.manager.currentRow()));
    return n;
  };
  const KeyDecl& key = *t.decl.keyOf("PRB:ScoreKey");
  const struct {
    int score;
    bool backward;
    std::function<bool(const Row&)> expected;
  } leading[] = {
      {1, false, [](const Row& r) { return r.score <= 1; }},  // from the first record of score 1, whatever its word
      {0, false, [](const Row& r) { return r.score == 0; }},
      {1, true, [](const Row& r) { return r.score >= 1; }},   // back from the last record of score 1
      {2, true, [](const Row& r) { return r.score == 2; }},
  };
  for (const auto& c : leading) {
    t.manager.buffer().clear();
    t.f("PRB:Score") = c.score;
    t.f("PRB:Word") = "w3";  // not compared: only the first component counts
    t.manager.setOrderFromBuffer(key, 1);
    t.manager.setReadAhead(5);  // batches grow from a page on
    EXPECT_EQ(read(c.backward), inOrder(c.expected, c.backward)) << "score " << c.score << (c.backward ? " backward" : "");
  }

  // On from a row in the middle of a run of equal keys, by key and in file order.
  const std::vector<int> all = inOrder([](const Row&) { return true; }, false);
  const int at = all[260];
  const std::vector<int> after(all.begin() + 261, all.end());
  std::vector<int> before(all.begin(), all.begin() + 260);
  std::reverse(before.begin(), before.end());
  ASSERT_EQ(t.manager.setOrderAtRow(&key, at), Status::Ok);
  EXPECT_EQ(read(false), after);
  ASSERT_EQ(t.manager.setOrderAtRow(&key, at), Status::Ok);
  EXPECT_EQ(read(true), before);
  ASSERT_EQ(t.manager.setOrderAtRow(&key, at, true), Status::Ok);
  ASSERT_EQ(t.manager.next(), Status::Ok);
  EXPECT_EQ(t.manager.currentRow(), at) << "the row itself first";
  ASSERT_EQ(t.manager.setOrderAtRow(nullptr, 100), Status::Ok);
  ASSERT_EQ(t.manager.next(), Status::Ok);
  EXPECT_EQ(t.manager.currentRow(), 101);
  EXPECT_EQ(t.manager.setOrderAtRow(&key, 100000), Status::NotFound);
  t.manager.close();
}

// A look-up may read only the fields its caller uses; such a record can never be written back.
TEST_F(TableLayer, ALookUpOfSomeFieldsLeavesTheOthersBlankAndCannotBeWrittenBack) {
  Table t(probeDecl(), "Probe.tps");
  t.manager.open();
  ASSERT_EQ(t.add({{"PRB:Word", QStringLiteral("Apfel")}, {"PRB:Name", QStringLiteral("Anna")}, {"PRB:Score", 7},
                   {"PRB:Note", QStringLiteral("a note")}}),
            Status::Ok);
  t.manager.setReadColumns({t.f("PRB:Name").slot(), t.f("PRB:Score").slot()});
  t.manager.buffer().clear();
  t.f("PRB:Word") = "apfel";
  t.f("PRB:Note") = "left from before";
  ASSERT_EQ(t.manager.fetch("PRB:WordKey"), Status::Ok);
  EXPECT_EQ(t.f("PRB:Name").str(), QStringLiteral("Anna"));
  EXPECT_EQ(t.f("PRB:Score").toInt(), 7);
  EXPECT_TRUE(t.f("PRB:Word").isBlank());
  EXPECT_TRUE(t.f("PRB:Note").isBlank()) << "nothing of another record stays in the buffer";
  EXPECT_EQ(t.manager.update(), Status::NoRecord);
  EXPECT_EQ(t.manager.deleteRecord(), Status::NoRecord);
  // Whole records again.
  t.manager.setReadColumns({});
  t.f("PRB:Word") = "apfel";
  ASSERT_EQ(t.manager.fetch("PRB:WordKey"), Status::Ok);
  EXPECT_EQ(t.f("PRB:Note").str(), QStringLiteral("a note"));
  EXPECT_EQ(t.f("PRB:Word").str(), QStringLiteral("Apfel"));
  t.manager.close();
}

// A read in order may read only the fields its caller uses (and the key's own): the records come
// in key order whatever the batch size, the other fields stay blank, nothing read so can be
// written back, and the positions it gives read the records whole later.
TEST_F(TableLayer, AReadInOrderOfSomeFieldsKeepsTheKeyOrderAndItsPositionsReadWholeRecords) {
  Table t(probeDecl(), "Probe.tps");
  t.manager.open();
  const struct {
    const char* word;
    const char* name;
    int score;
  } rows[] = {{"Birne", "Bea", 3}, {"apfel", "Al", 5}, {"\u00c4pfel", "\u00c4nne", 5}, {"Zebra", "Zoe", 1}, {"Apfel  ", "Ada", 2}};
  for (const auto& r : rows)
    ASSERT_EQ(t.add({{"PRB:Word", QString::fromUtf8(r.word)}, {"PRB:Name", QString::fromUtf8(r.name)},
                     {"PRB:Score", r.score}, {"PRB:Note", QStringLiteral("note of ") + QString::fromUtf8(r.name)}}),
              Status::Ok);
  struct Case {
    const char* key;
    int readAhead;  // 0: the layer's own
  };
  // Word key: folded and clipped, compared byte by byte ("\u00e4" after "z"); equal words in file order.
  // Score key: score descending, then the word as stored.
  const QStringList byWord{"Al", "Ada", "Bea", "Zoe", QString::fromUtf8("\u00c4nne")};
  const QStringList byScore{"Al", QString::fromUtf8("\u00c4nne"), "Bea", "Ada", "Zoe"};
  const Case cases[] = {{"PRB:WordKey", 0}, {"PRB:WordKey", 1}, {"PRB:ScoreKey", 0}, {"PRB:ScoreKey", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " read ahead " + std::to_string(c.readAhead));
    t.manager.setReadColumns({t.f("PRB:Name").slot()});
    t.manager.setOrder(t.decl.keyOf(QLatin1String(c.key)));
    if (c.readAhead) t.manager.setReadAhead(c.readAhead);
    QStringList names;
    std::int64_t positionOfBea = 0;
    while (t.manager.next() == Status::Ok) {
      names << t.f("PRB:Name").str();
      EXPECT_FALSE(t.f("PRB:Word").isBlank()) << "the key's own field is read";
      EXPECT_TRUE(t.f("PRB:Note").isBlank());
      if (QLatin1String(c.key) == QLatin1String("PRB:WordKey")) { EXPECT_EQ(t.f("PRB:Score").toInt(), 0) << "a number not read is 0"; }
      EXPECT_FALSE(t.manager.hasCurrent());
      if (t.f("PRB:Name").str() == QLatin1String("Bea")) positionOfBea = t.manager.lastRowRead();
      // What the caller leaves in a field not read never shows with the next record, nor in a copy.
      Record copy(t.decl);
      copy.copyFrom(t.manager.buffer());
      EXPECT_EQ(copy.slotText(t.f("PRB:Name").slot()), t.f("PRB:Name").str());
      EXPECT_TRUE(copy.slotIsBlank(t.f("PRB:Note").slot()));
      t.f("PRB:Note") = "scribbled";
      t.f("PRB:Score") = 99;
    }
    EXPECT_EQ(names, QLatin1String(c.key) == QLatin1String("PRB:WordKey") ? byWord : byScore);
    EXPECT_EQ(t.manager.update(), Status::NoRecord);
    // By position: in part while the fields are set, whole again after.
    ASSERT_EQ(t.manager.fetchRow(positionOfBea), Status::Ok);
    EXPECT_EQ(t.f("PRB:Name").str(), QStringLiteral("Bea"));
    EXPECT_TRUE(t.f("PRB:Note").isBlank());
    t.manager.setReadColumns({});
    ASSERT_EQ(t.manager.fetchRow(positionOfBea), Status::Ok);
    EXPECT_EQ(t.f("PRB:Note").str(), QStringLiteral("note of Bea"));
    EXPECT_TRUE(t.manager.hasCurrent());
  }
  t.manager.close();
}

// Rewriting records read in one transaction stores exactly what a whole-record write stores: the
// changed fields, the keys built from them, and the unchanged fields as they were.
TEST_F(TableLayer, RewritesInATransactionStoreTheWholeRecordAndItsKeys) {
  Table t(probeDecl(), "Probe.tps");
  t.manager.open();
  for (int i = 0; i < 40; ++i)
    ASSERT_EQ(t.add({{"PRB:Word", QStringLiteral("w%1").arg(i)}, {"PRB:Score", i}, {"PRB:Note", QStringLiteral("n%1").arg(i)}}), Status::Ok);
  ASSERT_TRUE(t.manager.beginTransaction());
  t.manager.setOrder(nullptr);
  int n = 0;
  while (t.manager.next() == Status::Ok) {
    if (n % 3 == 0) t.f("PRB:Word") = QStringLiteral("Changed%1").arg(n);  // a case-blind key part
    if (n % 3 == 1) t.f("PRB:Score") = 1000 + n;                            // a descending key part
    // n % 3 == 2: nothing changes
    ASSERT_EQ(t.manager.update(), Status::Ok);
    if (n == 5) {
      t.f("PRB:Note") = "written twice";  // a second write of the same record in the transaction
      ASSERT_EQ(t.manager.update(), Status::Ok);
    }
    ++n;
  }
  ASSERT_TRUE(t.manager.commit());
  ASSERT_EQ(n, 40);
  t.manager.close();

  Table check(probeDecl(), "Probe.tps");
  check.manager.open();
  for (int i = 0; i < 40; ++i) {
    check.manager.buffer().clear();
    const QString word = i % 3 == 0 ? QStringLiteral("CHANGED%1").arg(i) : QStringLiteral("w%1").arg(i);
    check.f("PRB:Word") = word;
    ASSERT_EQ(check.manager.fetch("PRB:WordKey"), Status::Ok) << qPrintable(word);
    EXPECT_EQ(check.f("PRB:Score").toInt(), i % 3 == 1 ? 1000 + i : i);
    EXPECT_EQ(check.f("PRB:Note").str(), i == 5 ? QStringLiteral("written twice") : QStringLiteral("n%1").arg(i));
    EXPECT_EQ(check.f("PRB:Code").str(), QStringLiteral("R")) << "unchanged fields keep their values";
  }
  check.manager.setOrder(check.decl.keyOf("PRB:ScoreKey"));
  ASSERT_EQ(check.manager.next(), Status::Ok);
  EXPECT_EQ(check.f("PRB:Score").toInt(), 1000 + 37) << "the descending key follows the new scores";
  check.manager.close();
}

// Every way of reading gives the same record: texts decoded only when used, a text stored wider
// than this layout holds (another program's layout) cut to its width.
TEST_F(TableLayer, EveryReadGivesTheSameRecordAndCutsTextsStoredTooWide) {
  Table t(probeDecl(), "Probe.tps");
  t.manager.open();
  ASSERT_EQ(t.add({{"PRB:Word", QStringLiteral("kurz")}, {"PRB:Name", QStringLiteral("Ölçü")}, {"PRB:Score", 3},
                   {"PRB:Note", QStringLiteral("Größe ½ 🙂")}}),
            Status::Ok);
  t.manager.close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(tree.path("Probe.tps")).constData(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE records SET Word='zwölfzeichen!', f_Word='zwölfzeichen!'", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  t.manager.open();
  auto expectRecord = [&](const char* how) {
    EXPECT_EQ(t.f("PRB:Word").str(), QStringLiteral("zwölfzeich")) << how;
    EXPECT_EQ(t.f("PRB:Name").str(), QStringLiteral("Ölçü")) << how;
    EXPECT_EQ(t.f("PRB:Score").toInt(), 3) << how;
    EXPECT_EQ(t.f("PRB:Note").str(), QStringLiteral("Größe ½ 🙂")) << how;
  };
  t.manager.setOrder(nullptr);
  ASSERT_EQ(t.manager.next(), Status::Ok);
  expectRecord("file order");
  t.manager.setOrder(t.decl.keyOf("PRB:ScoreKey"));
  ASSERT_EQ(t.manager.next(), Status::Ok);
  EXPECT_EQ(t.f("PRB:Score").toInt(), 3) << "a number is there before any text is used";
  // A copy taken before the texts were used keeps them undecoded, apart from its source.
  Record copy(t.decl);
  copy.copyFrom(t.buffer);
  Record copyOfCopy(t.decl);
  copyOfCopy.copyFrom(copy);
  t.f("PRB:Name") = "anders";
  for (Record* r : {&copy, &copyOfCopy}) {
    EXPECT_EQ(FieldRef(*r, "PRB:Name").str(), QStringLiteral("Ölçü"));
    EXPECT_EQ(FieldRef(*r, "PRB:Word").str(), QStringLiteral("zwölfzeich")) << "cut when the copy decodes it";
    EXPECT_EQ(FieldRef(*r, "PRB:Note").str(), QStringLiteral("Größe ½ 🙂"));
  }
  t.f("PRB:Name") = "Ölçü";
  EXPECT_TRUE(copy.sameValues(t.buffer));
  expectRecord("key order");
  ASSERT_EQ(t.manager.fetchRow(t.manager.currentRow()), Status::Ok);
  expectRecord("by row");
  t.f("PRB:Score") = 3;
  t.f("PRB:Word") = "zwölfzeich";
  t.f("PRB:Word") = "";  // a text set before it was ever read
  t.manager.setOrder(nullptr);
  ASSERT_EQ(t.manager.next(), Status::Ok);
  t.f("PRB:Name") = "Neu";  // set while still undecoded
  EXPECT_EQ(t.f("PRB:Name").str(), QStringLiteral("Neu"));
  EXPECT_EQ(t.f("PRB:Word").str(), QStringLiteral("zwölfzeich"));
  t.manager.close();
}

TEST_F(TableLayer, ReadingGoesOnAfterAWriteInTheMiddleOfAScan) {
  Table t(probeDecl(), "Probe.tps");
  t.manager.open();
  for (int i = 0; i < 5; ++i) ASSERT_EQ(t.add({{"PRB:Word", QStringLiteral("w%1").arg(i)}}), Status::Ok);
  t.manager.setOrder(nullptr);
  QStringList seen;
  while (t.manager.next() == Status::Ok) {
    seen << t.f("PRB:Word").str();
    if (seen.size() == 2) {
      t.f("PRB:Note") = "changed";
      ASSERT_EQ(t.manager.update(), Status::Ok);
    }
  }
  EXPECT_EQ(seen, QStringList({"w0", "w1", "w2", "w3", "w4"}));
  t.manager.close();
}

TEST_F(TableLayer, RewritingEveryRecordOfAScanInATransactionSeesEachOnceAndOutsideOneSeesOtherWriters) {
  Table t(probeDecl(), "Probe.tps");
  Table other(probeDecl(), "Probe.tps");
  t.manager.open();
  other.manager.open();
  const int count = 300;  // more than one batch of reads
  for (int i = 0; i < count; ++i) ASSERT_EQ(t.add({{"PRB:Word", QStringLiteral("w%1").arg(i)}}), Status::Ok);
  ASSERT_TRUE(t.manager.beginTransaction());
  t.manager.setOrder(nullptr);
  int seen = 0;
  QString lastNote;
  while (t.manager.next() == Status::Ok) {
    EXPECT_EQ(t.f("PRB:Word").str(), QStringLiteral("w%1").arg(seen));
    lastNote = t.f("PRB:Note").str();
    t.f("PRB:Note") = QStringLiteral("rewritten");
    ASSERT_EQ(t.manager.updateDirect(), Status::Ok);
    ++seen;
  }
  ASSERT_TRUE(t.manager.commit());
  EXPECT_EQ(seen, count);
  EXPECT_EQ(lastNote, QString());

  // Outside a transaction, a record ahead of the reader changed by someone else is read as it
  // is now.
  t.manager.setOrder(nullptr);
  ASSERT_EQ(t.manager.next(), Status::Ok);
  ASSERT_EQ(t.manager.updateDirect(), Status::Ok);
  ASSERT_EQ(other.manager.fetchRow(2), Status::Ok);
  other.f("PRB:Note") = "by another";
  ASSERT_EQ(other.manager.updateDirect(), Status::Ok);
  ASSERT_EQ(t.manager.next(), Status::Ok);
  EXPECT_EQ(t.f("PRB:Note").str(), QStringLiteral("by another"));
  other.manager.close();
  t.manager.close();
}

// A long read: its batches grow from a page to well over a thousand rows of this small record,
// and every record still comes once and in order, in file order and by a key, forward, and
// backward after turning deep inside a grown batch.
TEST_F(TableLayer, ALongReadGivesEveryRecordOnceInOrderAsItsBatchesGrow) {
  Table t(probeDecl(), "Probe.tps");
  t.manager.open();
  const int count = 3000;
  auto word = [](int i) { return QStringLiteral("w%1").arg(i, 5, 10, QLatin1Char('0')); };
  ASSERT_TRUE(t.manager.beginTransaction());
  for (int i = 0; i < count; ++i) ASSERT_EQ(t.add({{"PRB:Word", word(i)}}), Status::Ok);
  ASSERT_TRUE(t.manager.commit());
  const int turnAt = 2500;
  for (const KeyDecl* key : {static_cast<const KeyDecl*>(nullptr), t.decl.keyOf("PRB:WordKey")}) {
    SCOPED_TRACE(key ? "by key" : "in file order");
    t.manager.setOrder(key);
    int n = 0;
    Status s;
    while ((s = t.manager.next()) == Status::Ok) {
      ASSERT_EQ(t.f("PRB:Word").str(), word(n));
      ++n;
    }
    EXPECT_EQ(s, Status::EndOfFile);
    EXPECT_EQ(n, count);

    t.manager.setOrder(key);
    for (n = 0; n < turnAt; ++n) ASSERT_EQ(t.manager.next(), Status::Ok);
    ASSERT_EQ(t.f("PRB:Word").str(), word(turnAt - 1));
    for (n = turnAt - 2; (s = t.manager.previous()) == Status::Ok; --n) ASSERT_EQ(t.f("PRB:Word").str(), word(n));
    EXPECT_EQ(s, Status::EndOfFile);
    EXPECT_EQ(n, -1) << "every record before the turn, once";
  }
  t.manager.close();
}

TEST_F(TableLayer, ContextsHaveTheirOwnBuffersOnTheSameFile) {
  Table a(probeDecl(), "Probe.tps");
  Table b(probeDecl(), "Probe.tps");
  a.manager.open();
  b.manager.open();
  ASSERT_EQ(a.add({{"PRB:Word", QStringLiteral("first")}}), Status::Ok);
  b.f("PRB:Word") = "first";
  ASSERT_EQ(b.manager.fetch("PRB:WordKey"), Status::Ok) << "a write of one context is seen by another";
  b.f("PRB:Word") = "changed";
  EXPECT_EQ(a.f("PRB:Word").str(), QStringLiteral("first")) << "buffers are separate";
  a.manager.close();
  EXPECT_TRUE(b.manager.isPhysicallyOpen());
  b.manager.close();
}

TEST_F(TableLayer, OlderFileGainsNewColumnsAndKeepsEveryValue) {
  TableDecl old = probeDecl(2);
  old.fields.pop_back();  // version 2 had no PRB:Texts
  old.memos.clear();       // nor the note, which the level's rule number counts in version 3
  old.memoPlaces.clear();
  old.rules[1].fieldNumber = 3;
  old.finish();
  {
    Table t(old, "Probe.tps");
    t.manager.open();
    ASSERT_EQ(t.add({{"PRB:Word", QStringLiteral("Çay")}, {"PRB:Name", QStringLiteral("keep")}, {"PRB:Score", -5}}), Status::Ok);
    ASSERT_EQ(t.add({{"PRB:Word", QStringLiteral("Tee")}}), Status::Ok);
    t.manager.close();
  }
  Table t(probeDecl(3), "Probe.tps");
  t.manager.open();
  EXPECT_EQ(t.manager.records(), 2);
  t.manager.setOrder(nullptr);
  ASSERT_EQ(t.manager.next(), Status::Ok);
  EXPECT_EQ(t.f("PRB:Word").str(), QStringLiteral("Çay"));
  EXPECT_EQ(t.f("PRB:Name").str(), QStringLiteral("keep"));
  EXPECT_EQ(t.f("PRB:Score").toInt(), -5);
  EXPECT_EQ(t.f("PRB:Number").toInt(), 1);
  EXPECT_TRUE(t.f("PRB:Texts[2]").isBlank());
  t.f("PRB:Texts[2]") = "new";
  t.f("PRB:Note") = "memo";
  ASSERT_EQ(t.manager.update(), Status::Ok);
  t.manager.close();
  t.manager.open();
  t.f("PRB:Word") = "çay";
  ASSERT_EQ(t.manager.fetch("PRB:WordKey"), Status::Ok);
  EXPECT_EQ(t.f("PRB:Texts[2]").str(), QStringLiteral("new"));
  EXPECT_EQ(t.f("PRB:Note").str(), QStringLiteral("memo"));
  t.manager.close();
  EXPECT_TRUE(boxes.ids().empty());

  // The older layout still opens the newer file and keeps the values it does not know.
  Table back(old, "Probe.tps");
  back.manager.open();
  back.f("PRB:Word") = "Tee";
  ASSERT_EQ(back.manager.fetch("PRB:WordKey"), Status::Ok);
  back.f("PRB:Score") = 9;
  ASSERT_EQ(back.manager.update(), Status::Ok);
  back.manager.close();
  t.manager.open();
  t.f("PRB:Word") = "çay";
  ASSERT_EQ(t.manager.fetch("PRB:WordKey"), Status::Ok);
  EXPECT_EQ(t.f("PRB:Note").str(), QStringLiteral("memo"));
  t.manager.close();
}

TEST_F(TableLayer, MissingOrDamagedIndexIsRebuiltWithAMessage) {
  {
    Table t(probeDecl(), "Probe.tps");
    t.manager.open();
    for (const char* w : {"one", "two", "three"}) ASSERT_EQ(t.add({{"PRB:Word", QString::fromUtf8(w)}}), Status::Ok);
    t.manager.close();
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(tree.path("Probe.tps")).constData(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "DROP INDEX key_PRB_WordKey", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  Table t(probeDecl(), "Probe.tps");
  t.manager.open();
  t.f("PRB:Word") = "TWO";
  EXPECT_EQ(t.manager.fetch("PRB:WordKey"), Status::Ok);
  EXPECT_EQ(boxes.ids(), std::vector<int>{msg::InvalidKey});
  EXPECT_EQ(boxes.shown().back().title, QStringLiteral("Invalid Key"));
  t.manager.close();
}

TEST_F(TableLayer, ALockedFileIsWaitedForAndTheLiveLockIsNeverBroken) {
  FileManager::setLockWaitMilliseconds(200);
  Table t(probeDecl(), "Probe.tps");
  t.manager.open();
  ASSERT_EQ(t.add({{"PRB:Word", QStringLiteral("before")}}), Status::Ok);

  // Another program holds a write transaction on the file.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(tree.path("Probe.tps")).constData(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE records SET Note='held' WHERE rid=1;", nullptr, nullptr, nullptr), SQLITE_OK);

  EXPECT_EQ(t.manager.records(), 1) << "reading goes on while another user writes";
  t.manager.primeRecord();
  t.f("PRB:Word") = "blocked";
  EXPECT_EQ(t.manager.insert(), Status::Locked);
  ASSERT_EQ(boxes.ids(), std::vector<int>{msg::InsertFailed});
  EXPECT_TRUE(boxes.shown().back().text.contains(QStringLiteral("locked")));

  // The holder's transaction is intact and commits.
  EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  t.f("PRB:Word") = "before";
  ASSERT_EQ(t.manager.fetch("PRB:WordKey"), Status::Ok);
  EXPECT_EQ(t.f("PRB:Note").str(), QStringLiteral("held"));
  t.manager.primeRecord();
  t.f("PRB:Word") = "after";
  EXPECT_EQ(t.manager.insert(), Status::Ok);
  t.manager.close();
  FileManager::setLockWaitMilliseconds(10000);
}

TEST_F(TableLayer, ATransactionIsAllOrNothing) {
  Table t(probeDecl(), "Probe.tps");
  t.manager.open();
  ASSERT_TRUE(t.manager.beginTransaction());
  for (int i = 0; i < 10; ++i) ASSERT_EQ(t.add({{"PRB:Word", QStringLiteral("w%1").arg(i)}}), Status::Ok);
  t.manager.rollback();
  EXPECT_EQ(t.manager.records(), 0);
  ASSERT_TRUE(t.manager.beginTransaction());
  for (int i = 0; i < 10; ++i) ASSERT_EQ(t.add({{"PRB:Word", QStringLiteral("w%1").arg(i)}}), Status::Ok);
  ASSERT_TRUE(t.manager.commit());
  EXPECT_EQ(t.manager.records(), 10);
  t.manager.close();
}

// Learners who share a group write each other's tables: a new file gets what the umask gives,
// as every other file the program makes does, sealed or not.
TEST_F(TableLayer, ANewTableFileTakesItsModeFromTheUmask) {
  TableDecl sealed = probeDecl();
  sealed.ownerPassword = QStringLiteral("Quib");
  struct Case {
    const TableDecl decl;
    const char* file;
  } cases[] = {{probeDecl(), "Plain.tps"}, {sealed, "Sealed.dat"}};
  const mode_t kept = ::umask(002);
  for (const Case& c : cases) {
    Table t(c.decl, QLatin1String(c.file));
    t.manager.open();
    EXPECT_EQ(t.add({{"PRB:Word", QStringLiteral("shared")}}), Status::Ok) << c.file;
    t.manager.close();
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(tree.path(QLatin1String(c.file))).constData(), &info), 0) << c.file;
    EXPECT_EQ(info.st_mode & 0777, 0664u) << c.file;
  }
  ::umask(kept);
}

TEST_F(TableLayer, ANameThatLeavesTheDataTreeIsRefused) {
  // The last: the data drive's letter joined to a stored path that is an absolute Unix path.
  const QString unixPath = tree.path("elsewhere/x.tps");
  const QString names[] = {"C:\\ZVQ_Main\\..\\..\\etc\\passwd", "/etc/passwd", "C:\\ZVQ_Main\\LexoMain\\D:\\x.tps",
                           "C" + unixPath};
  for (const QString& name : names) {
    Table t(probeDecl(), name);
    t.manager.open();
    EXPECT_EQ(t.manager.records(), 0);
    EXPECT_FALSE(t.manager.isPhysicallyOpen()) << qPrintable(name);
    t.manager.close();
  }
  EXPECT_EQ(boxes.ids(), std::vector<int>(std::size(names), msg::PathRefused));
  EXPECT_EQ(boxes.shown().back().title, QStringLiteral("File Name Error"));
  EXPECT_EQ(QDir(tree.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList()) << "nothing was made";
  EXPECT_FALSE(QFile::exists(unixPath));
}

// On a tree every learner may write, a link planted under a table file's name (or under a
// folder on its way, or beside it under the journal's or write lock's name) must not have the
// program write or create anything outside the tree: the table is refused with "File Name
// Error" before a byte is written.  A link that stays inside the tree is followed.
TEST_F(TableLayer, ALinkOutOfTheDataTreeIsRefusedAndNothingOutsideIsWritten) {
  QTemporaryDir outside;
  paths::setDriveFolder('E', outside.path());
  // A real table file of the same table outside, that a write through the link would change.
  {
    Table other(probeDecl(), "E:\\Other.tps");
    other.manager.open();
    ASSERT_EQ(other.add({{"PRB:Word", QStringLiteral("outside")}}), Status::Ok);
    other.manager.close();
  }
  paths::setDriveFolder('E', tree.root());
  const QString outsideTable = outside.path() + "/Other.tps";
  QFile::copy(outsideTable, outside.path() + "/Plain.bin");
  auto bytesOf = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray tableBytes = bytesOf(outsideTable), plainBytes = bytesOf(outside.path() + "/Plain.bin");
  QDir().mkpath(outside.path() + "/Folder");

  TableDecl sealed = probeDecl();
  sealed.ownerPassword = QStringLiteral("Quib");
  struct Case {
    const char* what;
    const char* link;    // made in the tree, relative to its root
    QString target;      // where it points
    bool sealedTable;
    const char* table;   // the program path opened
  } cases[] = {
      {"the table file, to a table file outside", "ZVQ_Main/MyLexo/STU7H2L1V.tps", outsideTable, false,
       "C:\\ZVQ_Main\\MyLexo\\STU7H2L1V.tps"},
      {"the table file, to a name outside not yet there", "ZVQ_Main/MyLexo/STU7H2L1V.tps", outside.path() + "/New.tps",
       false, "C:\\ZVQ_Main\\MyLexo\\STU7H2L1V.tps"},
      {"the same, by a relative link", "ZVQ_Main/MyLexo/STU7H2L1V.tps",
       "../../../" + QFileInfo(outside.path()).fileName() + "/New.tps", false, "C:\\ZVQ_Main\\MyLexo\\STU7H2L1V.tps"},
      {"a folder on the way, to a folder outside", "ZVQ_Main/MyLexo", outside.path() + "/Folder", false,
       "C:\\ZVQ_Main\\MyLexo\\STU7H2L1V.tps"},
      {"the journal beside it, to a file outside", "ZVQ_Main/MyLexo/STU7H2L1V.tps-journal",
       outside.path() + "/Plain.bin", false, "C:\\ZVQ_Main\\MyLexo\\STU7H2L1V.tps"},
      {"the register's write lock, to a file outside", "ZVQ_Main/UStu.dat.lock", outside.path() + "/Plain.bin", true,
       "C:\\ZVQ_Main\\UStu.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString link = tree.path(QLatin1String(c.link));
    QDir().mkpath(QFileInfo(link).absolutePath());
    ASSERT_TRUE(QFile::link(c.target, link));
    test::MessageBoxWatcher seen;
    Table t(c.sealedTable ? sealed : probeDecl(), QLatin1String(c.table));
    t.manager.open();
    EXPECT_NE(t.add({{"PRB:Word", QStringLiteral("through")}}), Status::Ok);
    t.manager.close();
    const std::vector<int> ids = seen.ids();
    EXPECT_FALSE(ids.empty());
    EXPECT_TRUE(std::all_of(ids.begin(), ids.end(), [](int id) { return id == msg::PathRefused; }));
    EXPECT_EQ(bytesOf(outsideTable), tableBytes);
    EXPECT_EQ(bytesOf(outside.path() + "/Plain.bin"), plainBytes);
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"Folder", "Other.tps", "Plain.bin"}));
    EXPECT_TRUE(QDir(outside.path() + "/Folder").isEmpty());
    QFile::remove(link);
    QDir(tree.path("ZVQ_Main")).removeRecursively();
  }

  // Inside the tree a link leads where its name could: the table is written through it.
  QDir().mkpath(tree.path("ZVQ_Main/LexoMain"));
  QDir().mkpath(tree.path("ZVQ_Main/MyLexo"));
  ASSERT_TRUE(QFile::link("../LexoMain/Shared.tps", tree.path("ZVQ_Main/MyLexo/Own.tps")));
  test::MessageBoxWatcher seen;
  Table kept(probeDecl(), "C:\\ZVQ_Main\\MyLexo\\Own.tps");
  kept.manager.open();
  EXPECT_EQ(kept.add({{"PRB:Word", QStringLiteral("inside")}}), Status::Ok);
  kept.manager.close();
  EXPECT_TRUE(seen.ids().empty());
  EXPECT_TRUE(QFileInfo(tree.path("ZVQ_Main/LexoMain/Shared.tps")).size() > 0);
}

// The child half of the crash test: writes transactions until it is killed.
TEST(TableCrash, WriterChild) {
  const QByteArray folder = qgetenv("LEXO_CRASH_WRITER");
  if (folder.isEmpty()) GTEST_SKIP() << "runs only as the writer process of TableCrash.KilledWriterLeavesNoHalfRecord";
  paths::setStartFolder(QString::fromLocal8Bit(folder));
  test::MessageBoxWatcher boxes;
  Table t(probeDecl(), "Probe.tps");
  t.manager.open();
  for (int batch = 0;; ++batch) {
    t.manager.beginTransaction();
    for (int i = 0; i < 10; ++i)
      t.add({{"PRB:Word", QStringLiteral("b%1").arg(batch)}, {"PRB:Name", QStringLiteral("%1-%2").arg(batch).arg(i)}});
    t.manager.commit();
    if (batch == 5) std::fputs("writing\n", stdout), std::fflush(stdout);
  }
}

TEST(TableCrash, KilledWriterLeavesNoHalfRecord) {
  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  QProcess writer;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LEXO_CRASH_WRITER", tree.root());
  writer.setProcessEnvironment(env);
  writer.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=TableCrash.WriterChild"});
  ASSERT_TRUE(writer.waitForStarted());
  // The test program's banner comes first: wait for the writer's own word that batches are in.
  QByteArray said;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        said += writer.readAllStandardOutput();
        return said.contains("writing\n") || writer.state() == QProcess::NotRunning;
      },
      30000));
  ASSERT_TRUE(said.contains("writing\n")) << said.toStdString();
  writer.kill();  // SIGKILL in the middle of its writes
  writer.waitForFinished();

  Table t(probeDecl(), "Probe.tps");
  t.manager.open();
  const auto count = t.manager.records();
  EXPECT_GT(count, 0);
  EXPECT_EQ(count % 10, 0) << "every committed batch is whole, the interrupted one is absent";
  t.manager.setOrder(nullptr);
  while (t.manager.next() == Status::Ok) ASSERT_TRUE(t.f("PRB:Name").str().startsWith(t.f("PRB:Word").str().mid(1) + "-"));
  t.manager.primeRecord();
  EXPECT_EQ(t.manager.tryInsert(), Status::Ok) << "the file is writable again";
  t.manager.close();
}

}  // namespace

namespace {

TEST_F(TableLayer, AFileThatCannotBeWrittenIsOpenedReadOnlyWithAMessage) {
  {
    Table t(probeDecl(), "Probe.tps");
    t.manager.open();
    ASSERT_EQ(t.add({{"PRB:Word", QStringLiteral("kept")}}), Status::Ok);
    t.manager.close();
  }
  QFile::setPermissions(tree.path("Probe.tps"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  test::WithoutPermissionOverride asAUser;
  Table t(probeDecl(), "Probe.tps");
  t.manager.open();
  EXPECT_EQ(t.manager.records(), 1);
  EXPECT_TRUE(t.manager.isReadOnly());
  ASSERT_EQ(boxes.ids(), std::vector<int>{msg::AccessDenied});
  EXPECT_EQ(boxes.shown().back().text, QStringLiteral("Could not get write access to Probe.tps so trying read-only."));
  t.manager.primeRecord();
  EXPECT_EQ(t.manager.insert(), Status::ReadOnly);
  EXPECT_EQ(boxes.ids().back(), msg::InsertFailed);
  t.manager.close();
}

}  // namespace

namespace {

// A name declared twice, in whatever case, is a programming error caught when the table is
// declared; a field name is then found in any case.
TEST(TableDeclarationDeath, ANameDeclaredTwiceInAnyCaseStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  using namespace lexo::tables::type;
  auto declare = [](std::vector<lexo::tables::FieldDecl> fields, std::vector<lexo::tables::MemoDecl> memos) {
    lexo::tables::TableDecl t;
    t.label = "Twice";
    t.prefix = "TW";
    t.fields = std::move(fields);
    t.memos = std::move(memos);
    t.finish();
    return t;
  };
  EXPECT_DEATH(declare({{"TW:Word", STRING(5)}, {"TW:WORD", SHORT}}, {}), "TW:WORD declared twice");
  EXPECT_DEATH(declare({{"TW:Word", STRING(5)}}, {{"tw:word", 20}}), "tw:word declared twice");
  const lexo::tables::TableDecl ok = declare({{"TW:Word", STRING(5)}, {"TW:Count", SHORT, 3}}, {{"TW:Note", 20}});
  EXPECT_EQ(ok.slotOf("tw:count[2]"), 2);
  EXPECT_EQ(ok.slotOf("TW:NOTE"), 4);
  EXPECT_EQ(ok.slotOf("TW:Missing"), -1);
}

// The prefix is written once, in the names: a declaration without one takes it from its first
// field, and a field or memo of another prefix is a declaration error.
TEST(TableDeclarationDeath, ThePrefixComesFromTheNamesAndEveryNameCarriesIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto declare = [](std::vector<lexo::tables::FieldDecl> fields, std::vector<lexo::tables::MemoDecl> memos) {
    lexo::tables::TableDecl t;
    t.label = "Prefixed";
    t.fields = std::move(fields);
    t.memos = std::move(memos);
    t.finish();
    return t;
  };
  EXPECT_EQ(declare({{"Tw:Word", STRING(5)}, {"TW:Count", SHORT}}, {{"tw:Note", 20}}).prefix, QStringLiteral("Tw"));
  EXPECT_DEATH(declare({{"TW:Word", STRING(5)}, {"TX:Count", SHORT}}, {}), "TX:Count lacks the prefix TW");
  EXPECT_DEATH(declare({{"TW:Word", STRING(5)}, {"TWO:Count", SHORT}}, {}), "TWO:Count lacks the prefix TW");
  EXPECT_DEATH(declare({{"TW:Word", STRING(5)}}, {{"Note", 20}}), "Note lacks the prefix TW");
}

// A rule's field number is checked against the field's place, memos counted where the dictionary
// lists them: a field added before the rule's field stops the program instead of letting the
// number check its neighbour.
TEST(TableDeclarationDeath, ARuleNumberThatIsNotItsFieldsPlaceStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  using namespace lexo::tables::type;
  using lexo::tables::FieldDecl;
  using lexo::tables::MemoPlace;
  const std::vector<FieldDecl> fields = {{"TW:Number", BYTE}, {"TW:Word", STRING(5)}, {"TW:Level", BYTE}};
  const std::vector<FieldDecl> added = {{"TW:Number", BYTE}, {"TW:Added", BYTE}, {"TW:Word", STRING(5)}, {"TW:Level", BYTE}};
  auto declare = [](std::vector<FieldDecl> fields, std::vector<MemoPlace> places, int levelNumber) {
    lexo::tables::TableDecl t;
    t.label = "Numbers";
    t.prefix = "TW";
    t.fields = std::move(fields);
    t.memos = {{"TW:NoteA", 20}, {"TW:NoteB", 20}};
    t.memoPlaces = std::move(places);
    t.rules = {RuleDecl{.fieldNumber = 1, .field = "TW:Number", .kind = RuleKind::Range, .low = 1, .high = 9},
               RuleDecl{.fieldNumber = levelNumber, .field = "TW:Level", .kind = RuleKind::Range, .low = 1, .high = 5}};
    t.finish();
    return t;
  };
  const struct {
    const char* what;
    std::vector<FieldDecl> fields;
    std::vector<MemoPlace> places;
    int levelNumber;
    const char* death;  // empty: declared
  } cases[] = {
      {"memos after the last field", fields, {}, 3, ""},
      {"memos after the first field", fields, {{"TW:Number", 2}}, 5, ""},
      {"one memo after the word", fields, {{"TW:Word", 1}}, 4, ""},
      {"a number that skips the memos", fields, {{"TW:Number", 2}}, 3, "rule on TW:Level names field number 3; the field is number 5"},
      {"a field added before the rule's", added, {{"TW:Number", 2}}, 5, "rule on TW:Level names field number 5; the field is number 6"},
      {"memos after an unknown field", fields, {{"TW:Missing", 2}}, 3, "memos placed after unknown field TW:Missing"},
      {"more memos placed than declared", fields, {{"TW:Number", 2}, {"TW:Word", 1}}, 6, "more memos placed than declared"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (*c.death) {
      EXPECT_DEATH(declare(c.fields, c.places, c.levelNumber), c.death);
    } else {
      const lexo::tables::TableDecl t = declare(c.fields, c.places, c.levelNumber);
      EXPECT_EQ(t.ruleForNumber(c.levelNumber), &t.rules[1]);
      EXPECT_EQ(t.fieldNumberOf("tw:level"), c.levelNumber) << "found in any case";
    }
  }
}

}  // namespace
