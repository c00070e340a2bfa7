// The course dictionary tables: layouts, keys, the item-type rule and initial values read back
// from their declarations and a real file, and the look-ups the dictionary search relies on
// (blank words outside the language keys, duplicate words kept, letter case ignored).
#include "TableDeclarationChecks.h"

#include <gtest/gtest.h>
#include <algorithm>

using namespace lexo;
using namespace lexo::dictionary;
using tables::Status;

namespace {

class DictionaryTables : public test::DictionaryFixture {
 protected:
  // Both tables take their file names from globals, so these are assigned before a test opens
  // either table.
  void SetUp() override {
    DictionaryFixture::SetUp();
    GLO.F_DictioIndex = "C:\\ZVQ_Main\\LexoMain\\DicIndx.tps";
    GLO.F_DictionaryA = "C:\\ZVQ_Main\\LexoMain\\TestDic.tps";
  }
};

TEST_F(DictionaryTables, LayoutsMatchTheStoredRecordImages) {
  // Neighbouring probes check that no gap or overlap creeps in: WORD1 at 16 takes 30 bytes and
  // WORDUPPER1 starts at 46, which in turn leads to COREWORD1 at 76. In the main dictionary LANG3
  // at 1563 has 20 bytes, not 25, so WORDTYPE3 starts at 1583.
  const test::TableLayout cases[] = {
      {.decl = DictioIndexTable(), .version = 29, .fileNameGlobal = "GLO:F_DictioIndex",
       .bytes = 783, .fields = 64, .memos = 0,
       .probes = {{"DICI:IDXNO", 0, "SHORT"},
                  {"DICI:FIELDINMAIN", 4, "STRING(1)"},
                  {"DICI:WORD1", 16, "STRING(30)"},
                  {"DICI:WORDUPPER1", 46, "STRING(30)"},
                  {"DICI:COREWORD1", 76, "STRING(25)"},
                  {"DICI:NUMBER7", 659, "STRING(1)"},
                  {"DICI:PREFIX7", 660, "BYTE"},
                  {"DICI:WORD8", 661, "STRING(30)"},
                  {"DICI:PREFIX8", 753, "BYTE"},
                  {"DICI:IMAGENAME", 754, "STRING(20)"},
                  {"DICI:UPDATED", 779, "LONG"}}},
      {.decl = DictionaryATable(), .version = 56, .fileNameGlobal = "GLO:F_DictionaryA",
       .bytes = 6456, .fields = 230, .memos = 1,
       .probes = {{"DIC:WORDNO", 0, "SHORT"},
                  {"DIC:WORDTYPE", 2, "STRING(3)"},
                  {"DIC:LANG1", 5, "STRING(25)"},
                  {"DIC:ALLCHECK", 783, "BYTE"},
                  {"DIC:LANG3", 1563, "STRING(20)"},
                  {"DIC:WORDTYPE3", 1583, "STRING(3)"},
                  {"DIC:GRAMMAR7G", 4882, "STRING(25)"},
                  {"DIC:ALSOMEANS7", 4907, "STRING(40)"},  // no information line in block 7
                  {"DIC:INFO8", 5626, "STRING(60)"},
                  {"DIC:LANG9", 6172, "STRING(25)"},
                  {"DIC:GRAMMARBRACKET10", 6255, "STRING(25)"},
                  {"DIC:IMAGEX", 6370, "STRING(50)"},
                  {"DIC:ISTYPE", 6424, "STRING(1)"},
                  {"DIC:CROSSREFCHECK8", 6451, "BYTE"},
                  {"DIC:LASTUPDATE", 6452, "LONG"}},
       .memoSizes = {{"DIC:Info7", 1000}}},
  };
  for (const test::TableLayout& c : cases) test::expectLayout(c);
  // Language 8 has a STRING(60) information field in the record, but language 7 has a memo of 1000
  // instead. Code that builds field names from a language number must treat 7 separately.
  EXPECT_EQ(DictionaryATable().fieldOf("DIC:INFO7"), nullptr) << "language 7's information is the memo";
}

TEST_F(DictionaryTables, KeysAndTheirAttributes) {
  struct Case {
    const tables::TableDecl& decl;
    // The total catches a key that was added or dropped without being among the spot checks.
    size_t count;
    std::vector<const char*> order;  // every key, in registration order, spot-checked by position
    std::vector<test::KeyProbe> spots;
  } cases[] = {
      {DictioIndexTable(), 36, {},
       {{"DICI:NOKEY", "+DICI:IDXNO | unique, OPT, NOCASE, auto-numbered, registered as \"by Number\""},
        {"DICI:DCTLINKKEY",
         "+DICI:DICWORDNO +DICI:FIELDINMAIN | unique, OPT, NOCASE, registered as \"Links Index to Main dictionary\""},
        {"DICI:DicNoKey", "+DICI:DICWORDNO | DUP, NOCASE"},
        {"DICI:WORD1KEY", "+DICI:WORD1 +DICI:WORDTYPE | DUP, OPT, NOCASE, registered as \"Deutsch\""},
        {"DICI:WORD2KEY", "+DICI:WORD2 +DICI:WORDTYPE | DUP, OPT, NOCASE, registered as \"English\""},
        {"DICI:Word8Key", "+DICI:WORD8 +DICI:WORDTYPE | DUP, OPT, NOCASE"},
        {"DICI:LANGUAGE1", "+DICI:WORD1 | DUP, OPT, NOCASE, registered as \"by German\""},
        {"DICI:LANGUAGE2", "+DICI:WORD2 | DUP, OPT, NOCASE, registered as \"by English\""},
        {"DICI:Language3", "+DICI:WORD3 | DUP, OPT, NOCASE"},
        {"DICI:Language8", "+DICI:WORD8 | DUP, OPT, NOCASE"},
        {"DICI:WordAllKey",
         "+DICI:WORDTYPE +DICI:WORD1 +DICI:WORD2 +DICI:WORD3 +DICI:WORD4 +DICI:WORD5 +DICI:WORD6 +DICI:WORD7 "
         "+DICI:WORD8 | DUP, OPT, NOCASE"},
        {"DICI:WordAllRefKey5", "+DICI:WORDUPPER5 +DICI:WORDTYPE +DICI:WORDTYPE5 | DUP, OPT, NOCASE"},
        {"DICI:WordUpperKey8", "+DICI:WORDUPPER8 +DICI:WORDTYPE | DUP, OPT, NOCASE"}}},
      {DictionaryATable(), 22, {"DIC:MAIN3", "DIC:MAIN5", "DIC:MAIN4", "DIC:MAIN6"},
       {{"DIC:NUMBER", "+DIC:WORDNO | unique, OPT, NOCASE, auto-numbered, registered as \"by Number\""},
        {"DIC:LANGUAGE1", "+DIC:LANG1 | DUP, OPT, NOCASE, registered as \"by Language 1\""},
        {"DIC:LANGUAGE3", "+DIC:LANG3 | DUP, OPT, NOCASE, registered as \"by Language 3\""},
        {"DIC:LANGUAGE10", "+DIC:LANG10 | DUP, OPT, NOCASE, registered as \"by Language 10\""},
        {"DIC:MAIN1", "+DIC:GRAMMARBRACKET1 | DUP, OPT, NOCASE, registered as \"by Special\""},
        {"DIC:MAIN4", "+DIC:GRAMMARBRACKET4 | DUP, OPT, NOCASE, registered as \"by Special 4\""},
        {"DIC:MAIN10", "+DIC:GRAMMARBRACKET10 | DUP, OPT, NOCASE, registered as \"by Special 10\""},
        {"DIC:WORDTYPEKEY", "+DIC:WORDTYPE | DUP, OPT, NOCASE, registered as \"by Word Type\""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(qPrintable(c.decl.label));
    EXPECT_EQ(c.decl.keys.size(), c.count) << "the dynamic indexes have no components and are not declared";
    // These three properties hold for every declared key, including those without a spot check:
    // letter case is ignored, no key is primary, and all components ascend.
    for (const tables::KeyDecl& key : c.decl.keys) {
      EXPECT_TRUE(key.nocase) << qPrintable(key.name);
      EXPECT_FALSE(key.primary) << qPrintable(key.name);
      for (const tables::KeyComponent& comp : key.components) EXPECT_FALSE(comp.descending) << qPrintable(key.name);
    }
    for (const test::KeyProbe& s : c.spots) test::expectKey(c.decl, s);
    // An empty list skips the order check, as for the index table.
    if (!c.order.empty()) {
      std::vector<QString> names;
      for (const tables::KeyDecl& key : c.decl.keys) names.push_back(key.name);
      // The first listed name fixes the starting point, and the names after it must follow without
      // a gap. The check therefore does not depend on how many keys come before DIC:MAIN3.
      const auto at = std::find(names.begin(), names.end(), QLatin1String(c.order.front()));
      ASSERT_NE(at, names.end());
      for (size_t i = 0; i < c.order.size(); ++i) EXPECT_EQ(*(at + i), QLatin1String(c.order[i])) << "MAIN5 precedes MAIN4";
    }
  }
}

TEST_F(DictionaryTables, PrimedIndexLineAndEntry) {
  {
    // The inner block ends the life of this object before the second table is opened.
    const test::PrimedRecord primed(d.Relate.DictioIndex);
    EXPECT_EQ(d.DICI.IDXNO.toInt(), 1) << "the first free line number";
    EXPECT_EQ(d.DICI.TENSE.str(), QStringLiteral("0")) << "a text, not a number";
    for (auto number : {d.DICI.NUMBER1, d.DICI.NUMBER2, d.DICI.NUMBER3, d.DICI.NUMBER4, d.DICI.NUMBER5, d.DICI.NUMBER6,
                        d.DICI.NUMBER7, d.DICI.NUMBER8})
      EXPECT_EQ(number.str(), QStringLiteral("N"));
    for (auto zero : {d.DICI.ISCORE, d.DICI.GRAMMARCORE, d.DICI.SOUNDSOUND, d.DICI.MAINMADE, d.DICI.PREFIX7, d.DICI.PREFIX8})
      EXPECT_EQ(zero.toInt(), 0);
  }

  d.Relate.DictionaryA.Open();
  d.Access.DictionaryA.primeRecord();
  EXPECT_EQ(d.DIC.WORDNO.toInt(), 1);
  // "ZZZ" fills the three characters of WORDTYPE completely. It is not blank, so a primed entry
  // already appears in the OPT key on the word type.
  EXPECT_EQ(d.DIC.WORDTYPE.str(), QStringLiteral("ZZZ"));
  EXPECT_EQ(d.DIC.ISTYPE.str(), QStringLiteral("N"));
  EXPECT_EQ(d.DIC.ISALIVE.toInt(), 0);
  EXPECT_EQ(d.DIC.ALLCHECK8.toInt(), 0);
  EXPECT_EQ(d.Access.DictionaryA.firstFailingRule(), 0) << "a primed entry passes its own rule";
  d.DIC.LANG1 = "Haus";
  d.DIC.Info7 = "information of language 7, kept as a memo";
  ASSERT_EQ(d.Access.DictionaryA.insert(), Status::Ok);
  d.Access.DictionaryA.primeRecord();
  EXPECT_EQ(d.DIC.WORDNO.toInt(), 2) << "numbered after the stored entry";
  // With the buffer emptied, the memo text compared below can only have been read from the file.
  // Fetch therefore brings the memo back together with the record fields.
  d.DIC.clear();
  d.DIC.WORDNO = 1;
  ASSERT_EQ(d.Access.DictionaryA.fetch(d.DIC.NUMBER), Status::Ok);
  EXPECT_EQ(d.DIC.Info7.str(), QStringLiteral("information of language 7, kept as a memo"));
  d.Relate.DictionaryA.Close();
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(DictionaryTables, ItemTypeRuleIsAnExactListTest) {
  // Field 203: the memo counts before DIC:ISTYPE.
  test::expectRules(DictionaryATable(),
                    {"203 DIC:ISTYPE ]Z[]B[]J[]M[]E[]A[]P[]N[]X[ | Type of Item: business, job, product, element, "
                     "abstract, animal, plant N/A | 'None','Business','Job','Manufactured','Element','Animal','Plant',"
                     "'Natural Product','Abstract'"});

  // Only one rule is tried in the loop, so no priming is needed: each pass overwrites the same
  // field.
  d.Relate.DictionaryA.Open();
  struct Case {
    const char* value;
    bool passes;
  } cases[] = {{"Z", true}, {"B", true}, {"J", true}, {"M", true}, {"E", true}, {"A", true}, {"P", true},
               {"N", true}, {"X", true}, {"n", false}, {"", false},  {"Q", false}, {"x", false}};
  // Nine codes pass. The lower-case "n" and "x" fail although their capitals are listed, and a
  // blank fails as well, so an entry needs a real item type before it can be stored.
  for (const Case& c : cases) {
    d.DIC.ISTYPE = c.value;
    EXPECT_EQ(d.Access.DictionaryA.tryValidateField(203), c.passes ? LevelBenign : LevelNotify) << '"' << c.value << '"';
  }
  EXPECT_TRUE(boxes.ids().empty()) << "the try form shows nothing";

  d.Access.DictionaryA.primeRecord();
  d.DIC.ISTYPE = "n";
  EXPECT_EQ(d.Access.DictionaryA.validateFieldServer(203, true), LevelNotify);
  // Exactly one box proves two things: the thirteen tries above showed none, and the call with
  // true showed a single message.
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown().back().title, QStringLiteral("Value Error"));
  EXPECT_EQ(boxes.shown().back().text,
            QStringLiteral("The value of Type of Item: business, job, product, element, abstract, animal, plant N/A must be "
                           "in the list : 'None','Business','Job','Manufactured','Element','Animal','Plant','Natural "
                           "Product','Abstract'."));
  // The buffer still holds "n". The insert applies the same rule by itself, so skipping the field
  // check does not let the entry through.
  EXPECT_EQ(d.Access.DictionaryA.tryInsert(), Status::RuleFailed);
  EXPECT_EQ(d.Access.DictionaryA.records(), 0) << "a refused entry is not stored";
  d.Relate.DictionaryA.Close();
}

// What the dictionary search and the Snakes game rely on: a missing file reads as empty, blank
// words are outside the language keys, a word found once is found in any letter case, and two
// entries with the same word are both kept.
TEST_F(DictionaryTables, LanguageKeysSkipBlankWordsAndKeepDuplicates) {
  // Open creates a file that does not exist yet; the check below finds it on disk before any line
  // has been added.
  d.Relate.DictioIndex.Open();
  d.DICI.WORD2 = "house";
  EXPECT_EQ(d.Access.DictioIndex.fetch(d.DICI.LANGUAGE2), Status::NotFound) << "a missing index reads as empty";
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/DicIndx.tps")));

  // The word number and main field are left alone, so those parts of the unique DCTLINKKEY are
  // alike in all three lines. They do not collide, because an OPT key takes in no blank values.
  auto addLine = [&](const char* word2, const char* core2, const char* word3) {
    d.Access.DictioIndex.primeRecord();
    d.DICI.WORD2 = word2;
    d.DICI.COREWORD2 = core2;
    d.DICI.WORD3 = word3;
    return d.Access.DictioIndex.tryInsert();
  };
  ASSERT_EQ(addLine("houses", "house", "maison"), Status::Ok);
  ASSERT_EQ(addLine("Houses", "house", ""), Status::Ok) << "the same word may be indexed twice";
  ASSERT_EQ(addLine("", "", "casa"), Status::Ok);

  d.DICI.clear();
  d.DICI.WORD2 = "HOUSES";
  // Two lines match this word, and the key does not say which one a caller should expect. Both
  // carry the core word "house", so the check below holds for either.
  ASSERT_EQ(d.Access.DictioIndex.fetch(d.DICI.LANGUAGE2), Status::Ok) << "letter case is ignored";
  EXPECT_EQ(d.DICI.COREWORD2.str(), QStringLiteral("house"));

  // Expected counts follow from the three lines: the second language has "houses" and "Houses",
  // the third has "maison" and "casa", and the fourth was never filled.
  struct Case {
    const tables::KeyDecl& key;
    int entries;
  } cases[] = {{d.DICI.LANGUAGE2, 2}, {d.DICI.Language3, 2}, {d.DICI.Language4, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(test::recordsInKey(d.Access.DictioIndex, c.key), c.entries)
        << qPrintable(c.key.name) << ": blank words are left out";
  d.DICI.clear();
  // The second line does have a blank third word, but it was kept out of this key, so a blank
  // search has nothing to match.
  EXPECT_EQ(d.Access.DictioIndex.fetch(d.DICI.Language3), Status::NotFound) << "a search for a blank word finds nothing";
  d.Relate.DictioIndex.Close();

  d.Relate.DictionaryA.Open();
  // The long text has 26 characters, one more than LANG1 holds and six more than LANG3. Storing it
  // in both fields shows the two cut lengths side by side.
  for (const char* word : {"Einundzwanzig Zeichen lang", "Tür"}) {
    d.Access.DictionaryA.primeRecord();
    d.DIC.LANG1 = word;
    d.DIC.LANG3 = word;
    ASSERT_EQ(d.Access.DictionaryA.insert(), Status::Ok);
  }
  d.Access.DictionaryA.primeRecord();
  d.DIC.LANG1 = "tür";
  ASSERT_EQ(d.Access.DictionaryA.insert(), Status::Ok) << "duplicates are allowed";
  d.DIC.clear();
  d.DIC.WORDNO = 1;
  ASSERT_EQ(d.Access.DictionaryA.fetch(d.DIC.NUMBER), Status::Ok);
  EXPECT_EQ(d.DIC.LANG3.str(), QStringLiteral("Einundzwanzig Zeiche")) << "language 3 holds 20 characters";
  EXPECT_EQ(d.DIC.LANG1.str(), QStringLiteral("Einundzwanzig Zeichen lan")) << "the others 25";

  int found = 0;
  d.DIC.clear();
  d.DIC.LANG1 = "TÜR";
  // The walk starts at the word in the buffer, not at the first entry; otherwise the long text,
  // which sorts earlier, would end the loop at once with a count of 0.
  d.Access.DictionaryA.setOrderFromBuffer(d.DIC.LANGUAGE1);
  // Equal words lie next to each other in the key, so the loop may stop at the first different
  // word or at the end of the file. Both sides are compared in lower case because the entries keep
  // the spelling they were stored with.
  while (d.Access.DictionaryA.next() == Status::Ok && d.DIC.LANG1.str().toLower() == QStringLiteral("tür"))
    ++found;
  EXPECT_EQ(found, 2) << "both entries of the word, in any letter case";
  d.Relate.DictionaryA.Close();
  EXPECT_TRUE(boxes.ids().empty());
}

}  // namespace
