// The dictionary search and the copy into the own vocabulary on real table files: every search
// outcome with its status text and rows, the copy's record, its duplicate rule from either
// language, a failed add never told as a copy, and the own word's media names.
#include "TestSupport.h"
#include "dictionary/Dictionary.h"
#include "common/CopyWordToOwn.h"
#include "common/DictionarySearch.h"
#include "common/OwnWordMedia.h"
#include "common/Pictures.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::common;
using tables::Status;

namespace {

// It must stay longer than the 60 characters that a column shows, or the check of the cut would
// prove nothing.
const QString LongInfo7 = QStringLiteral("Information of language seven that runs well past sixty characters of text");

// Holds a small index and a small dictionary in real files, written anew for each test. The index
// leads from a typed word to its core word, and the core word leads to the dictionary entries.
class DictionarySearchTables : public ::testing::Test {
 protected:
  void SetUp() override {
    installContextHooks();
    // The reset comes before the assignments, since it would wipe them, and the file names must be
    // set before writeTables opens the tables.
    resetGlobals();
    GLO.D_DataPath = "C";
    GLO.UserDir = ":\\ZVQ_Main";
    GLO.F_DictioIndex = "C:\\ZVQ_Main\\LexoMain\\DicIndx.tps";
    GLO.F_DictionaryA = "C:\\ZVQ_Main\\LexoMain\\TestDic.tps";
    GLO.F_LexoOwn = "C:\\ZVQ_Main\\MyLexo\\STU7H2L1V.tps";
    writeTables();
  }

  // Adds one index line to a table the caller has opened. Each tuple gives a language number, the
  // word as typed and its core word, and the number picks the fields by name: 2 fills DICI:WORD2,
  // DICI:COREWORD2 and DICI:WORDTYPE2. Languages not given keep their primed values.
  void indexLine(const char* type, std::initializer_list<std::tuple<int, const char*, const char*>> words,
                 const char* picture = "") {
    d.Access.DictioIndex.primeRecord();
    d.DICI.WORDTYPE = type;
    d.DICI.IMAGENAME = picture;
    for (const auto& [n, word, core] : words) {
      tables::FieldRef(d.DICI, QStringLiteral("DICI:WORD%1").arg(n)) = word;
      tables::FieldRef(d.DICI, QStringLiteral("DICI:COREWORD%1").arg(n)) = core;
      tables::FieldRef(d.DICI, QStringLiteral("DICI:WORDTYPE%1").arg(n)) = type;
    }
    // A failing ASSERT leaves only this helper, so the calling test would go on with the line
    // missing.
    ASSERT_EQ(d.Access.DictioIndex.insert(), Status::Ok);
  }

  // An entry with words in languages 1, 2, 3 (and 7); each language's forms, information and
  // synonyms are named after its word.
  void entry(const char* type, const char* w1, const char* w2, const char* w3, const char* picture, int alive = 0,
             const char* w7 = "") {
    d.Access.DictionaryA.primeRecord();
    d.DIC.WORDTYPE = type;
    d.DIC.IMAGENAME = picture;
    // The alternative form has its own picture name, here the base name with X: go becomes goX.
    d.DIC.IMAGENAMEX = QString::fromLatin1(picture) + QStringLiteral("X");
    d.DIC.ISALIVE = alive;
    const std::pair<int, const char*> words[] = {{1, w1}, {2, w2}, {3, w3}, {7, w7}};
    for (const auto& [n, w] : words) {
      const QString l = QString::number(n), word = QString::fromUtf8(w);
      // A language without a word keeps the primed fields, which gives entry 7 its blank third
      // language.
      if (word.isEmpty()) continue;
      tables::Record& r = d.DIC;
      tables::FieldRef(r, "DIC:LANG" + l) = word;
      tables::FieldRef(r, "DIC:WORDTYPE" + l) = type;
      tables::FieldRef(r, "DIC:WORDTYPEX" + l) = "PP" + l;
      tables::FieldRef(r, "DIC:GRAMMARBRACKET" + l) = "br" + l;
      // The suffix letter makes each form recognisable: gehen gets gehenA to gehenD, and the
      // alternative row shows gehenB as its word.
      for (const char* f : {"A", "B", "C", "D"}) tables::FieldRef(r, "DIC:GRAMMAR" + l + f) = word + f;
      // Language 7 keeps its information in Info7, which is set as a member and not through a
      // field name.
      if (n == 7) d.DIC.Info7 = LongInfo7;
      else tables::FieldRef(r, "DIC:INFO" + l) = "info " + word;
      tables::FieldRef(r, "DIC:SYNONYMS" + l) = "syn " + word;
    }
    ASSERT_EQ(d.Access.DictionaryA.insert(), Status::Ok);
  }

  // The order of the entries matters: the numbers in the comments beside them are the ones the
  // tests expect in wordNumber, so a new entry belongs at the end.
  void writeTables() {
    d.Relate.DictioIndex.Open();
    indexLine("NOU", {{1, "Haus", "Haus"}, {2, "houses", "house"}, {3, "maison", "maison"}}, "ihouse");
    // The inflected and the base form have a line each, both with the core word house, so either
    // spelling leads to entry 2.
    indexLine("NOU", {{2, "house", "house"}});
    indexLine("NOU", {{1, "Bank", "Bank"}, {2, "bank", "bank"}});
    indexLine("VER", {{1, "gehen", "gehen"}, {2, "go", "go"}});
    indexLine("NOU", {{1, "Zebra", "Zebra"}, {2, "Zebra", "Zebra"}}, "izebra");
    indexLine("NOU", {{1, "Einhorn", "Einhorn"}, {2, "unicorn", "unicorn"}}, "iunicorn");
    indexLine("NOU", {{7, "casa", "casa"}});
    d.Relate.DictioIndex.Close();
    d.Relate.DictionaryA.Open();
    entry("NOU", "Bank", "bank", "banc", "bench");        // 1
    entry("NOU", "Haus", "house", "maison", "house");     // 2
    entry("NOU", "Bankett", "banquet", "banquet", "");    // 3: shares the key's start only
    entry("NOU", "Bank", "bank", "banque", "bank");       // 4
    entry("VER", "gehen", "go", "aller", "go", 1);        // 5: with its alternative form
    entry("NOU", "zebra", "zebra", "zèbre", "zebra");     // 6: the index's core word differs in case
    entry("NOU", "Casa", "home", "", "casa", 0, "casa");  // 7
    d.Relate.DictionaryA.Close();
  }

  // Language code a is the one searched in and fills the first column; b and c choose the second
  // and third.
  DictionarySearchResult search(const char* word, const char* a, const char* b, const char* c) {
    return DictionarySearch(d).run({word, a, b, c});
  }

  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Context ctx;
  // ctx is declared above d because members are initialised in that order, and DctInit has to run
  // before dict(ctx).
  Dictionary& d = (DctInit(ctx), dict(ctx));
};

// One expected row: the words of the three columns, the picture name and the entry's number, which
// is 0 when the row comes from the index alone.
struct RowCase {
  const char* a;
  const char* b;
  const char* c;
  const char* picture;
  int number;
};

TEST_F(DictionarySearchTables, EveryOutcomeWithItsStatusAndRows) {
  struct Case {
    const char* word;
    const char* codeA;
    const char* codeB;
    const char* codeC;
    const char* status;
    // Counts matching entries, not rows: gehen gives 1 with two rows, Bank gives 2, and a row from
    // the index alone gives 0.
    int gotcha;
    std::vector<RowCase> rows;
    // With several rows this is the picture of the last one: bank, not bench, for Bank, and goX
    // for gehen. QString() is a value that is present but empty, which is different from an
    // optional without a value.
    std::optional<QString> picture;
  } cases[] = {
      {"HOUSES", "2", "1", "3", "Found in index!", 1, {{"house", "Haus", "maison", "house", 2}}, "house"},
      {"haus", "1", "2", "3", "Found Word!", 1, {{"Haus", "house", "maison", "house", 2}}, "house"},
      {"maison", "3", "1", "2", "Found!", 1, {{"maison", "Haus", "house", "house", 2}}, "house"},
      // two entries in file order; no third language leaves column C blank
      {"Bank", "1", "2", "", "Found Word!", 2, {{"Bank", "bank", "", "bench", 1}, {"Bank", "bank", "", "bank", 4}}, "bank"},
      // the alternative form: form B as the word, the alternative picture
      {"gehen", "1", "2", "3", "Found Word!", 1,
       {{"gehen", "go", "aller", "go", 5}, {"gehenB", "goB", "allerB", "goX", 5}}, "goX"},
      // the core word differs in case from the entry: the index line alone; no match, so the
      // picture shown before is cleared
      {"zebra", "2", "1", "3", "Only found in UserDct!", 0, {{"Zebra", "Zebra", "", "izebra", 0}}, QString()},
      {"unicorn", "2", "1", "3", "Only found in UserDct!", 0, {{"unicorn", "Einhorn", "", "iunicorn", 0}}, QString()},
      {"nothing", "2", "1", "3", "Not found!", 0, {}, QString()},
      {"", "2", "1", "3", "Not found!", 0, {}, QString()},
      {"house", "9", "1", "3", "Not found!", 0, {}, QString()},
      {"house", "", "1", "3", "Not found!", 0, {}, QString()},
  };
  // To trace one row: HOUSES matches the index word houses in language 2 whatever its case, the
  // core word house finds entry 2, and codes 1 and 3 add Haus and maison. The last two rows show
  // that an unknown or blank language code ends as not found, without a message box.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " in " + c.codeA);
    // An old copy outcome is planted before each search so that its clearing can be seen.
    GLO.Message2 = "Copy OK";
    const DictionarySearchResult r = search(c.word, c.codeA, c.codeB, c.codeC);
    EXPECT_EQ(r.status, QString::fromUtf8(c.status));
    EXPECT_EQ(GLO.Message1.str(), QString::fromUtf8(c.status));
    EXPECT_TRUE(GLO.Message2.str().isEmpty()) << "a search clears the copy's outcome";
    EXPECT_EQ(r.gotcha, c.gotcha);
    EXPECT_EQ(r.pictureName, c.picture);
    // This must stop the test on a difference, because the loop below indexes both lists by the
    // same position.
    ASSERT_EQ(r.rows.size(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(r.rows[i].column[0].word, QString::fromUtf8(c.rows[i].a)) << i;
      EXPECT_EQ(r.rows[i].column[1].word, QString::fromUtf8(c.rows[i].b)) << i;
      EXPECT_EQ(r.rows[i].column[2].word, QString::fromUtf8(c.rows[i].c)) << i;
      EXPECT_EQ(r.rows[i].pictureName, QString::fromUtf8(c.rows[i].picture)) << i;
      EXPECT_EQ(r.rows[i].wordNumber, c.rows[i].number) << i;
    }
    // back() needs at least one row, so the check is left out for searches that find nothing.
    if (!c.rows.empty()) { EXPECT_EQ(r.current, r.rows.back()) << "the row buffer keeps the last row"; }
  }
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(DictionarySearchTables, ColumnsOfAnEntryAndOfItsAlternativeForm) {
  const DictionarySearchResult r = search("gehen", "1", "2", "3");
  ASSERT_EQ(r.rows.size(), 2u);
  // The base row puts the word type in round brackets and joins the forms A to D with slashes.
  const DictionaryColumn base{"gehen", "(VER)", "br1", "gehenA/gehenB/gehenC/gehenD", "info gehen", "syn gehen"};
  EXPECT_EQ(r.rows[0].column[0], base);
  // The row's own word type has no brackets, unlike the one in its columns.
  EXPECT_EQ(r.rows[0].wordType, QStringLiteral("VER"));
  // The alternative row takes form B as its word, the type from WORDTYPEX1 and the forms in the
  // order C, B, A without D. Bracket text, information and synonyms stay those of the entry.
  const DictionaryColumn alternative{"gehenB", "(PP1)", "br1", "gehenC/gehenB/gehenA", "info gehen", "syn gehen"};
  EXPECT_EQ(r.rows[1].column[0], alternative);
  EXPECT_EQ(r.rows[1].column[2].word, QStringLiteral("allerB"));

  // The capitals match the index word casa, and the word found in language 7 brings home from
  // language 2 of the same entry.
  const DictionarySearchResult seven = search("CASA", "7", "2", "");
  ASSERT_EQ(seven.rows.size(), 1u);
  EXPECT_EQ(seven.status, QStringLiteral("Found!"));
  EXPECT_EQ(seven.rows[0].column[0].info, LongInfo7.left(60)) << "language 7's information is the memo's start";
  EXPECT_EQ(seven.rows[0].column[1].word, QStringLiteral("home"));

  const DictionarySearchResult onlyIndex = search("unicorn", "2", "1", "3");
  ASSERT_EQ(onlyIndex.rows.size(), 1u);
  // A row from the index alone has its type in brackets in the columns too, but the index line
  // gives no grammar.
  EXPECT_EQ(onlyIndex.rows[0].column[0].wordType, QStringLiteral("(NOU)"));
  EXPECT_EQ(onlyIndex.rows[0].column[1].wordType, QStringLiteral("(NOU)"));
  EXPECT_TRUE(onlyIndex.rows[0].column[0].grammar.isEmpty());
}

// The windows hold both tables open while they live: searches one after another, in another
// language and after the dictionary changed, each give the rows of the file as it is now.
TEST_F(DictionarySearchTables, SearchesWithTheTablesHeldOpenSeeEveryChange) {
  // In the other tests both tables are closed when a search starts. Here they stay open across all
  // searches, so a position or key left by one search could disturb the next.
  d.Relate.DictioIndex.Open();
  d.Relate.DictionaryA.Open();
  // Pairs the third column with the entry number. The entries for Bank share their first two
  // words, so the third language is what tells them apart.
  auto numbers = [](const DictionarySearchResult& r) {
    std::vector<std::pair<QString, int>> out;
    for (const DictionaryRow& row : r.rows) out.emplace_back(row.column[2].word, row.wordNumber);
    return out;
  };
  using N = std::vector<std::pair<QString, int>>;
  EXPECT_EQ(numbers(search("Bank", "1", "2", "3")), (N{{"banc", 1}, {"banque", 4}}));
  EXPECT_EQ(numbers(search("bank", "2", "1", "3")), (N{{"banc", 1}, {"banque", 4}})) << "another language right after";
  EXPECT_EQ(numbers(search("gehen", "1", "2", "3")), (N{{"aller", 5}, {"allerB", 5}}));
  entry("NOU", "Bank", "bank", "rive", "shore");  // 8
  entry("NOU", "BANK", "BANK", "BANQUE", "");     // 9: the same key, another case
  // Entry 8 joins after 4. Entry 9 lies under the same key but is left out, since its word BANK is
  // not written like the core word Bank.
  EXPECT_EQ(numbers(search("Bank", "1", "2", "3")), (N{{"banc", 1}, {"banque", 4}, {"rive", 8}}));
  // Without a third language the words go blank, but the same entries are still found, now through
  // bank in language 2.
  EXPECT_EQ(numbers(search("bank", "2", "1", "")), (N{{"", 1}, {"", 4}, {"", 8}})) << "no third language";
  const DictionarySearchResult onlyIndex = search("unicorn", "2", "1", "3");
  EXPECT_EQ(onlyIndex.status, QStringLiteral("Only found in UserDct!"));
  EXPECT_EQ(numbers(onlyIndex), (N{{"", 0}}));
  d.Relate.DictionaryA.Close();
  d.Relate.DictioIndex.Close();
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(DictionarySearchTables, StatusMovesWhileTheSearchRuns) {
  std::vector<QString> seen;
  // Only a change of status is recorded, so the expected list does not depend on how often the
  // callback runs with the same text.
  DictionarySearch s(d, [&](const DictionarySearchResult& r) {
    if (seen.empty() || seen.back() != r.status) seen.push_back(r.status);
  });
  s.run({"Bank", "1", "2", "3"});
  EXPECT_EQ(seen, (std::vector<QString>{"Searching!", "Found in Index!", "Found Word!"}));
}

// The rows as the copy reads them after a search.
CopySource sourceOf(const DictionarySearchResult& r, bool byLearn, const char* a, const char* b) {
  // current is the last row of the search, so with several hits that row is the one to be copied.
  return {r.current, byLearn, a, b, r.gotcha};
}

TEST_F(DictionarySearchTables, CopyThenDuplicateFromEitherLanguage) {
  // Home English (2), learning Deutsch (1).
  CopyWordToOwn copier(ctx);
  // The search runs from the home language, so column 0 holds the home word and byLearn is false.
  const CopyResult first = copier.copy(sourceOf(search("house", "2", "1", "3"), false, "2", "1"));
  EXPECT_EQ(first.outcome, CopyOutcome::Copied);
  EXPECT_EQ(GLO.Message2.str(), QStringLiteral("Copy OK"));

  d.Relate.Lexo_Own.Open();
  EXPECT_EQ(d.Access.Lexo_Own.records(), 1);
  d.VMEIN.clear();
  // The key LANKEY is made of both sentences, home word first. The buffer is cleared before they
  // are set so that no value of the copied record can pass for a fetched one.
  d.VMEIN.Sentence1 = "house";
  d.VMEIN.Sentence2 = "Haus";
  ASSERT_EQ(d.Access.Lexo_Own.fetch(d.VMEIN.LANKEY), Status::Ok);
  EXPECT_EQ(d.VMEIN.ExerciseNO.toInt(), 1);
  EXPECT_EQ(d.VMEIN.HEADERNO.toInt(), 0);
  EXPECT_EQ(d.VMEIN.DICTNUMBER.toInt(), 2);
  EXPECT_EQ(d.VMEIN.WORDTYPE.str(), QStringLiteral("NOU"));
  EXPECT_EQ(d.VMEIN.DIRECT.toInt(), 1);
  EXPECT_EQ(d.VMEIN.LANA.str(), QStringLiteral("2"));
  EXPECT_EQ(d.VMEIN.LANB.str(), QStringLiteral("1"));
  EXPECT_EQ(d.VMEIN.FROM.str(), QStringLiteral("Dictionary"));
  EXPECT_EQ(d.VMEIN.Filter.str(), QStringLiteral("D"));
  // The path starts at the colon: the drive letter is not stored with the word.
  EXPECT_EQ(d.VMEIN.IMAGE.str(), QStringLiteral(":\\ZVQ_Main\\LexoImag\\house.jpg"));
  EXPECT_EQ(d.VMEIN.IMAGENAME.str(), QStringLiteral("house"));
  d.Relate.Lexo_Own.Close();

  struct Again {
    const char* word;
    bool byLearn;
    const char* a;
    const char* b;
  } agains[] = {{"HAUS", true, "1", "2"}, {"houses", false, "2", "1"}};
  // Both searches lead back to the stored pair. HAUS is found from the learned side, so its
  // columns arrive swapped, and houses is reduced to its core word house.
  for (const Again& again : agains) {
    SCOPED_TRACE(again.word);
    const CopyResult r = copier.copy(sourceOf(search(again.word, again.a, again.b, "3"), again.byLearn, again.a, again.b));
    EXPECT_EQ(r.outcome, CopyOutcome::Duplicate);
    EXPECT_EQ(GLO.Message2.str(), QStringLiteral("Duplicate"));
  }
  // A search returns the words as the dictionary writes them, so the row has to be changed by hand
  // to get another letter case.
  CopySource otherCase = sourceOf(search("house", "2", "1", "3"), false, "2", "1");
  otherCase.row.column[0].word = "HOUSE";
  otherCase.row.column[1].word = "haus";
  EXPECT_EQ(copier.copy(otherCase).message, QStringLiteral("Duplicate")) << "the pair's key ignores case";

  // A learn-word search stores the pair in the same order as a home-word search.
  EXPECT_EQ(copier.copy(sourceOf(search("gehen", "1", "2", "3"), true, "1", "2")).message, QStringLiteral("Copy OK"));
  d.Relate.Lexo_Own.Open();
  d.VMEIN.clear();
  // gehen gives two rows and the last is the alternative form, so the stored pair is goB and
  // gehenB with picture goX, and not go and gehen.
  d.VMEIN.Sentence1 = "goB";
  d.VMEIN.Sentence2 = "gehenB";
  ASSERT_EQ(d.Access.Lexo_Own.fetch(d.VMEIN.LANKEY), Status::Ok) << "the row the search left current";
  EXPECT_EQ(d.VMEIN.LANA.str(), QStringLiteral("2"));
  EXPECT_EQ(d.VMEIN.LANB.str(), QStringLiteral("1"));
  EXPECT_EQ(d.VMEIN.ExerciseNO.toInt(), 2);
  EXPECT_EQ(d.VMEIN.IMAGENAME.str(), QStringLiteral("goX"));
  EXPECT_EQ(d.Access.Lexo_Own.records(), 2);
  d.Relate.Lexo_Own.Close();
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(DictionarySearchTables, CopyOfAWordFoundOnlyInTheIndexAndOfNothing) {
  CopyWordToOwn copier(ctx);
  EXPECT_EQ(copier.copy(sourceOf(search("unicorn", "2", "1", "3"), false, "2", "1")).message, QStringLiteral("Copy OK"));
  d.Relate.Lexo_Own.Open();
  d.VMEIN.clear();
  d.VMEIN.Sentence1 = "unicorn";
  d.VMEIN.Sentence2 = "Einhorn";
  ASSERT_EQ(d.Access.Lexo_Own.fetch(d.VMEIN.LANKEY), Status::Ok);
  // U and number 0 mark a word that has no dictionary entry behind it; a word copied from an entry
  // has D and the entry's number.
  EXPECT_EQ(d.VMEIN.Filter.str(), QStringLiteral("U"));
  EXPECT_EQ(d.VMEIN.FROM.str(), QStringLiteral("U-Dictionary"));
  EXPECT_EQ(d.VMEIN.DICTNUMBER.toInt(), 0);
  EXPECT_EQ(d.VMEIN.IMAGE.str(), QStringLiteral(":\\ZVQ_Main\\LexoImag\\iunicorn.jpg"));
  d.Relate.Lexo_Own.Close();

  // Before any search, or after one that found nothing, there is no word to copy.
  for (const CopySource& blank : {CopySource{}, sourceOf(search("nothing", "2", "1", "3"), false, "2", "1")}) {
    // Covers both an empty source and the current row of a search without hits. Neither may add a
    // record, so unicorn stays the only one.
    const CopyResult r = copier.copy(blank);
    EXPECT_EQ(r.outcome, CopyOutcome::NothingToCopy);
    EXPECT_NE(GLO.Message2.str(), QStringLiteral("Copy OK"));
  }
  d.Relate.Lexo_Own.Open();
  EXPECT_EQ(d.Access.Lexo_Own.records(), 1);
  d.Relate.Lexo_Own.Close();
}

TEST_F(DictionarySearchTables, AFailedAddIsNeverToldAsACopy) {
  CopyWordToOwn copier(ctx);
  ASSERT_EQ(copier.copy(sourceOf(search("house", "2", "1", "3"), false, "2", "1")).outcome, CopyOutcome::Copied);
  // Another program holds the file for writing past the wait.
  const int wait = tables::FileManager::lockWaitMilliseconds();
  // The wait is shortened to 50 milliseconds so that the blocked copy gives up quickly.
  tables::FileManager::setLockWaitMilliseconds(50);
  // A second context has its own dictionary and file access, and so stands in for the other
  // program.
  Context other;
  Dictionary& holder = (DctInit(other), dict(other));
  holder.Relate.Lexo_Own.Open();
  ASSERT_TRUE(holder.Access.Lexo_Own.beginTransaction());
  const CopyResult r = copier.copy(sourceOf(search("Bank", "1", "2", "3"), true, "1", "2"));
  // The lock is released and the old wait restored before any check. The wait is set for the whole
  // FileManager class, so it would otherwise slow or break later tests.
  holder.Access.Lexo_Own.rollback();
  holder.Relate.Lexo_Own.Close();
  tables::FileManager::setLockWaitMilliseconds(wait);
  EXPECT_EQ(r.outcome, CopyOutcome::Failed);
  EXPECT_NE(GLO.Message2.str(), QStringLiteral("Copy OK"));
  EXPECT_TRUE(GLO.Message2.str().startsWith(QStringLiteral("Copy failed"))) << qPrintable(GLO.Message2.str());
  d.Relate.Lexo_Own.Open();
  // Only house from the first copy is there; the blocked Bank left nothing behind.
  EXPECT_EQ(d.Access.Lexo_Own.records(), 1);
  d.Relate.Lexo_Own.Close();
}

// The copy numbers a word as every writer of the own list does: the lowest free number of 1 .. 250.
// "records + 1" gave a number another word had after a deletion, and 251 and on to a long list.
TEST_F(DictionarySearchTables, ACopyTakesTheLowestFreeNumberAndAFullListTakesNone) {
  struct Case {
    const char* what;
    std::vector<int> stored;
    int expected;  // 0: the list is full
  } cases[] = {
      {"a gap a deletion left", {1, 3, 4}, 2},
      {"a word numbered 250 among few", {1, 2, 3, 4, 5, 6, 250}, 7},
      {"every number but the last", {}, 250},
      {"every number", {}, 0},
  };
  // The loop stops below MaxOwnWords, so this case holds 1 to 249 and leaves 250 as the only free
  // number. The next case takes the same list and adds 250, which makes it full.
  for (int n = 1; n < MaxOwnWords; ++n) cases[2].stored.push_back(n);
  cases[3].stored = cases[2].stored;
  cases[3].stored.push_back(MaxOwnWords);
  // One search serves all cases, since only the list being written to changes.
  const DictionarySearchResult found = search("house", "2", "1", "3");
  int file = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a file of its own, STU1 to STU4. The name changes while the table is closed,
    // so the next Open uses the new one.
    GLO.F_LexoOwn = QStringLiteral("C:\\ZVQ_Main\\MyLexo\\STU%1H2L1V.tps").arg(++file);
    d.Relate.Lexo_Own.Open();
    ASSERT_TRUE(d.Access.Lexo_Own.beginTransaction());
    for (int n : c.stored) {
      d.Access.Lexo_Own.primeRecord();
      // The number is set by hand after priming, because the gaps between the numbers are what
      // this test is about.
      d.VMEIN.ExerciseNO = n;
      d.VMEIN.Sentence1 = QStringLiteral("word%1").arg(n);
      d.VMEIN.Sentence2 = QStringLiteral("Wort%1").arg(n);
      ASSERT_EQ(d.Access.Lexo_Own.insertDirect(), Status::Ok);
    }
    ASSERT_TRUE(d.Access.Lexo_Own.commit());
    d.Relate.Lexo_Own.Close();
    // The watcher collects boxes over all cases, so each case compares with the count from before
    // its own copy.
    const size_t boxesBefore = boxes.shown().size();

    const CopyResult r = CopyWordToOwn(ctx).copy(sourceOf(found, false, "2", "1"));
    d.Relate.Lexo_Own.Open();
    d.VMEIN.clear();
    d.VMEIN.Sentence1 = "house";
    d.VMEIN.Sentence2 = "Haus";
    // Status and number are saved while the table is open and judged after it is closed. For a
    // full list the expected status is NotFound.
    const Status stored = d.Access.Lexo_Own.fetch(d.VMEIN.LANKEY);
    const int number = d.VMEIN.ExerciseNO.toInt();
    EXPECT_EQ(d.Access.Lexo_Own.records(), std::int64_t(c.stored.size()) + (c.expected ? 1 : 0));
    d.Relate.Lexo_Own.Close();
    if (c.expected) {
      EXPECT_EQ(r.outcome, CopyOutcome::Copied);
      ASSERT_EQ(stored, Status::Ok);
      EXPECT_EQ(number, c.expected);
      EXPECT_EQ(boxes.shown().size(), boxesBefore);
    } else {
      EXPECT_EQ(r.outcome, CopyOutcome::ListFull);
      EXPECT_EQ(GLO.Message2.str(), QStringLiteral("Own list full"));
      EXPECT_EQ(stored, Status::NotFound) << "nothing is added to a full list";
      ASSERT_EQ(boxes.shown().size(), boxesBefore + 1);
      // A full list is told twice: through GLO.Message2 and in this one message box.
      EXPECT_EQ(boxes.shown().back().id, OwnVocabularyFullMessage);
    }
  }
}


TEST(OwnWordMedia, NamesOfOwnAndDictionarySounds) {
  // This test has no fixture, so it clears what earlier tests left in GLO and sets the data path
  // itself.
  resetGlobals();
  GLO.D_DataPath = "D";
  GLO.UserDir = ":\\ZVQ_Main";
  struct Case {
    bool direct;
    const char* word;
    const char* code;
    OwnSide side;
    const char* file;
  } cases[] = {
      {false, "Haus", "1", OwnSide::Learn, "D:\\ZVQ_Main\\MyLexo\\Haus2.wav"},
      {false, "house  ", "2", OwnSide::Home, "D:\\ZVQ_Main\\MyLexo\\house1.wav"},
      {false, "", "2", OwnSide::Home, "D:\\ZVQ_Main\\MyLexo\\1.wav"},
      {false, "..\\..\\evil", "1", OwnSide::Learn, "D:\\ZVQ_Main\\MyLexo\\.._.._evil2.wav"},
      {false, "a/b:c", "1", OwnSide::Home, "D:\\ZVQ_Main\\MyLexo\\a_b_c1.wav"},
      {true, "Haus", "1", OwnSide::Learn, "D:\\ZVQ_Main\\LexoSays\\Haus1.wav"},
      {true, "house", "2", OwnSide::Home, "D:\\ZVQ_Main\\LexoSays\\house2.wav"},
      {true, "../up", "2", OwnSide::Home, "D:\\ZVQ_Main\\LexoSays\\.._up2.wav"},
  };
  // Own recordings lie in MyLexo and end in 1 for the home side or 2 for the learned side,
  // whatever the language code: Haus with code 1 becomes Haus2.wav. Dictionary sounds lie in
  // LexoSays and end in the code: Haus1.wav. Slash, backslash and colon turn into underscores, so
  // a word cannot name another folder; dots stay, and trailing blanks go.
  for (const Case& c : cases)
    EXPECT_EQ(ownWordSoundFile(c.direct, c.word, c.code, c.side), QString::fromUtf8(c.file)) << c.word;
  EXPECT_EQ(dictionaryPictureFile("house"), QStringLiteral("D:\\ZVQ_Main\\LexoImag\\house.jpg"));
}

}  // namespace

namespace {

TEST(OwnWordMedia, PicturePathWithoutDriveAndItsName) {
  struct Case {
    const char* image;
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\ZVQ_Main\\LexoImag\\House.JPG", ":\\ZVQ_Main\\LexoImag\\House.JPG", "house"},
      {":\\ZVQ_Main\\LexoImag\\bench.jpg", ":\\ZVQ_Main\\LexoImag\\bench.jpg", "bench"},
      {"D:\\ZVQ_Eu\\x.jpg  ", ":\\ZVQ_Eu\\x.jpg", "x"},  // a typed path's trailing blanks go with the drive
      {"\\LexoImag\\a.jpg", "\\LexoImag\\a.jpg", "a"},
      {"bench.jpg", "bench.jpg", "bench"},
      {"::x.jpg", "::x.jpg", "::x"},
      {"", "", ""},
      {"C:", ":", ""},
      {"a.b", "a.b", ""},   // shorter than an extension: blank, not a negative cut
      {":\\x\\ab", ":\\x\\ab", ""},
      {":\\x\\abcd", ":\\x\\abcd", ""},
      {":\\x\\a_very_long_picture_name_indeed.jpg", ":\\x\\a_very_long_picture_name_indeed.jpg", "a_very_long_picture_"},
  };
  // The path loses only the letter before the colon, so C: leaves a colon, and a path starting
  // with a colon stays as it is. The name is the part after the last backslash without its last
  // four characters, in small letters, cut to 20: House.JPG gives house. Parts of four characters
  // or fewer, such as abcd, give an empty name.
  for (const Case& c : cases) {
    EXPECT_EQ(pathWithoutDrive(c.image), QString::fromUtf8(c.path)) << c.image;
    // The name is taken from the shortened path, so this also checks that the two functions work
    // one after the other.
    EXPECT_EQ(pictureNameOf(pathWithoutDrive(c.image)), QString::fromUtf8(c.name)) << c.image;
  }
}

}  // namespace
