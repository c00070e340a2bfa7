// The course dictionary tables: layouts, keys, the item-type rule and initial values read back
// from their declarations and a real file, and the look-ups the dictionary search relies on
// (blank words outside the language keys, duplicate words kept, letter case ignored).
#include "TestSupport.h"
#include "dictionary/Dictionary.h"

#include <gtest/gtest.h>
#include <algorithm>

using namespace lexo;
using namespace lexo::dictionary;
using tables::Status;

namespace {

struct FieldSpot {
  const char* name;
  int offset;
  const char* type;
};

class DictionaryTables : public ::testing::Test {
 protected:
  void SetUp() override {
    installContextHooks();
    resetGlobals();
    GLO.F_DictioIndex = "C:\\ZVQ_Main\\LexoMain\\DicIndx.tps";
    GLO.F_DictionaryA = "C:\\ZVQ_Main\\LexoMain\\TestDic.tps";
  }
  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Context ctx;
  Dictionary& d = (DctInit(ctx), dict(ctx));
};

TEST_F(DictionaryTables, LayoutsMatchTheStoredRecordImages) {
  struct Case {
    const tables::TableDecl& decl;
    const char* fileNameGlobal;
    int version;
    int bytes;
    int fields;
    std::vector<std::pair<const char*, int>> memos;
    std::vector<FieldSpot> spots;
  } cases[] = {
      {DictioIndexTable(), "GLO:F_DictioIndex", 29, 783, 64, {},
       {{"DICI:IDXNO", 0, "SHORT"},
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
      {DictionaryATable(), "GLO:F_DictionaryA", 56, 6456, 230, {{"DIC:Info7", 1000}},
       {{"DIC:WORDNO", 0, "SHORT"},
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
        {"DIC:LASTUPDATE", 6452, "LONG"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(qPrintable(c.decl.label));
    EXPECT_EQ(c.decl.fileNameGlobal, QLatin1String(c.fileNameGlobal));
    EXPECT_EQ(c.decl.version, c.version);
    EXPECT_EQ(c.decl.recordSize(), c.bytes);
    EXPECT_EQ(int(c.decl.fields.size()), c.fields);
    ASSERT_EQ(c.decl.memos.size(), c.memos.size());
    for (size_t m = 0; m < c.memos.size(); ++m) {
      EXPECT_EQ(c.decl.memos[m].name, QLatin1String(c.memos[m].first));
      EXPECT_EQ(c.decl.memos[m].size, c.memos[m].second);
    }
    for (const FieldSpot& s : c.spots) {
      const tables::FieldDecl* f = c.decl.fieldOf(QLatin1String(s.name));
      ASSERT_NE(f, nullptr) << s.name;
      EXPECT_EQ(f->offset, s.offset) << s.name;
      EXPECT_EQ(f->type.spelling(), QLatin1String(s.type)) << s.name;
    }
  }
  EXPECT_EQ(DictionaryATable().fieldOf("DIC:INFO7"), nullptr) << "language 7's information is the memo";
}

TEST_F(DictionaryTables, KeysAndTheirAttributes) {
  struct KeySpot {
    const char* name;
    std::vector<QString> components;
    bool unique;
    bool optional;
    bool autoNumber;
    const char* description;
  };
  struct Case {
    const tables::TableDecl& decl;
    size_t count;
    std::vector<const char*> order;  // every key, in registration order, spot-checked by position
    std::vector<KeySpot> spots;
  } cases[] = {
      {DictioIndexTable(), 36, {},
       {{"DICI:NOKEY", {"DICI:IDXNO"}, true, true, true, "by Number"},
        {"DICI:DCTLINKKEY", {"DICI:DICWORDNO", "DICI:FIELDINMAIN"}, true, true, false, "Links Index to Main dictionary"},
        {"DICI:DicNoKey", {"DICI:DICWORDNO"}, false, false, false, ""},
        {"DICI:WORD1KEY", {"DICI:WORD1", "DICI:WORDTYPE"}, false, true, false, "Deutsch"},
        {"DICI:WORD2KEY", {"DICI:WORD2", "DICI:WORDTYPE"}, false, true, false, "English"},
        {"DICI:Word8Key", {"DICI:WORD8", "DICI:WORDTYPE"}, false, true, false, ""},
        {"DICI:LANGUAGE1", {"DICI:WORD1"}, false, true, false, "by German"},
        {"DICI:LANGUAGE2", {"DICI:WORD2"}, false, true, false, "by English"},
        {"DICI:Language3", {"DICI:WORD3"}, false, true, false, ""},
        {"DICI:Language8", {"DICI:WORD8"}, false, true, false, ""},
        {"DICI:WordAllKey",
         {"DICI:WORDTYPE", "DICI:WORD1", "DICI:WORD2", "DICI:WORD3", "DICI:WORD4", "DICI:WORD5", "DICI:WORD6",
          "DICI:WORD7", "DICI:WORD8"},
         false, true, false, ""},
        {"DICI:WordAllRefKey5", {"DICI:WORDUPPER5", "DICI:WORDTYPE", "DICI:WORDTYPE5"}, false, true, false, ""},
        {"DICI:WordUpperKey8", {"DICI:WORDUPPER8", "DICI:WORDTYPE"}, false, true, false, ""}}},
      {DictionaryATable(), 22, {"DIC:MAIN3", "DIC:MAIN5", "DIC:MAIN4", "DIC:MAIN6"},
       {{"DIC:NUMBER", {"DIC:WORDNO"}, true, true, true, "by Number"},
        {"DIC:LANGUAGE1", {"DIC:LANG1"}, false, true, false, "by Language 1"},
        {"DIC:LANGUAGE3", {"DIC:LANG3"}, false, true, false, "by Language 3"},
        {"DIC:LANGUAGE10", {"DIC:LANG10"}, false, true, false, "by Language 10"},
        {"DIC:MAIN1", {"DIC:GRAMMARBRACKET1"}, false, true, false, "by Special"},
        {"DIC:MAIN4", {"DIC:GRAMMARBRACKET4"}, false, true, false, "by Special 4"},
        {"DIC:MAIN10", {"DIC:GRAMMARBRACKET10"}, false, true, false, "by Special 10"},
        {"DIC:WORDTYPEKEY", {"DIC:WORDTYPE"}, false, true, false, "by Word Type"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(qPrintable(c.decl.label));
    EXPECT_EQ(c.decl.keys.size(), c.count) << "the dynamic indexes have no components and are not declared";
    for (const tables::KeyDecl& key : c.decl.keys) {
      EXPECT_TRUE(key.nocase) << qPrintable(key.name);
      EXPECT_FALSE(key.primary) << qPrintable(key.name);
      for (const tables::KeyComponent& comp : key.components) EXPECT_FALSE(comp.descending) << qPrintable(key.name);
    }
    for (const KeySpot& s : c.spots) {
      const tables::KeyDecl* key = c.decl.keyOf(QLatin1String(s.name));
      ASSERT_NE(key, nullptr) << s.name;
      EXPECT_EQ(key->name, QLatin1String(s.name)) << "spelled as declared";
      ASSERT_EQ(key->components.size(), s.components.size()) << s.name;
      for (size_t i = 0; i < s.components.size(); ++i) EXPECT_EQ(key->components[i].field, s.components[i]) << s.name;
      EXPECT_EQ(key->unique, s.unique) << s.name;
      EXPECT_EQ(key->optional, s.optional) << s.name;
      EXPECT_EQ(key->autoNumber, s.autoNumber) << s.name;
      EXPECT_EQ(key->description, QLatin1String(s.description)) << s.name;
    }
    if (!c.order.empty()) {
      std::vector<QString> names;
      for (const tables::KeyDecl& key : c.decl.keys) names.push_back(key.name);
      const auto at = std::find(names.begin(), names.end(), QLatin1String(c.order.front()));
      ASSERT_NE(at, names.end());
      for (size_t i = 0; i < c.order.size(); ++i) EXPECT_EQ(*(at + i), QLatin1String(c.order[i])) << "MAIN5 precedes MAIN4";
    }
  }
}

TEST_F(DictionaryTables, PrimedIndexLineAndEntry) {
  d.Relate.DictioIndex.Open();
  d.Access.DictioIndex.primeRecord();
  EXPECT_EQ(d.DICI.IDXNO.toInt(), 1) << "the first free line number";
  EXPECT_EQ(d.DICI.TENSE.str(), QStringLiteral("0")) << "a text, not a number";
  for (auto number : {d.DICI.NUMBER1, d.DICI.NUMBER2, d.DICI.NUMBER3, d.DICI.NUMBER4, d.DICI.NUMBER5, d.DICI.NUMBER6,
                      d.DICI.NUMBER7, d.DICI.NUMBER8})
    EXPECT_EQ(number.str(), QStringLiteral("N"));
  for (auto zero : {d.DICI.ISCORE, d.DICI.GRAMMARCORE, d.DICI.SOUNDSOUND, d.DICI.MAINMADE, d.DICI.PREFIX7, d.DICI.PREFIX8})
    EXPECT_EQ(zero.toInt(), 0);
  d.Relate.DictioIndex.Close();

  d.Relate.DictionaryA.Open();
  d.Access.DictionaryA.primeRecord();
  EXPECT_EQ(d.DIC.WORDNO.toInt(), 1);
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
  d.DIC.clear();
  d.DIC.WORDNO = 1;
  ASSERT_EQ(d.Access.DictionaryA.fetch(d.DIC.NUMBER), Status::Ok);
  EXPECT_EQ(d.DIC.Info7.str(), QStringLiteral("information of language 7, kept as a memo"));
  d.Relate.DictionaryA.Close();
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(DictionaryTables, ItemTypeRuleIsAnExactListTest) {
  const tables::RuleDecl* rule = DictionaryATable().ruleForNumber(203);
  ASSERT_NE(rule, nullptr) << "field 203: the memo counts before DIC:ISTYPE";
  EXPECT_EQ(DictionaryATable().rules.size(), 1u);
  EXPECT_EQ(rule->field, QStringLiteral("DIC:ISTYPE"));
  EXPECT_EQ(rule->kind, tables::RuleKind::List);
  EXPECT_EQ(rule->fieldText, QStringLiteral("Type of Item: business, job, product, element, abstract, animal, plant N/A"));
  EXPECT_EQ(rule->ruleText,
            QStringLiteral("'None','Business','Job','Manufactured','Element','Animal','Plant','Natural Product','Abstract'"));

  d.Relate.DictionaryA.Open();
  struct Case {
    const char* value;
    bool passes;
  } cases[] = {{"Z", true}, {"B", true}, {"J", true}, {"M", true}, {"E", true}, {"A", true}, {"P", true},
               {"N", true}, {"X", true}, {"n", false}, {"", false},  {"Q", false}, {"x", false}};
  for (const Case& c : cases) {
    d.DIC.ISTYPE = c.value;
    EXPECT_EQ(d.Access.DictionaryA.tryValidateField(203), c.passes ? LevelBenign : LevelNotify) << '"' << c.value << '"';
  }
  EXPECT_TRUE(boxes.ids().empty()) << "the try form shows nothing";

  d.Access.DictionaryA.primeRecord();
  d.DIC.ISTYPE = "n";
  EXPECT_EQ(d.Access.DictionaryA.validateFieldServer(203, true), LevelNotify);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown().back().title, QStringLiteral("Value Error"));
  EXPECT_EQ(boxes.shown().back().text,
            QStringLiteral("The value of Type of Item: business, job, product, element, abstract, animal, plant N/A must be "
                           "in the list : 'None','Business','Job','Manufactured','Element','Animal','Plant','Natural "
                           "Product','Abstract'."));
  EXPECT_EQ(d.Access.DictionaryA.tryInsert(), Status::RuleFailed);
  EXPECT_EQ(d.Access.DictionaryA.records(), 0) << "a refused entry is not stored";
  d.Relate.DictionaryA.Close();
}

// What the dictionary search and the Snakes game rely on: a missing file reads as empty, blank
// words are outside the language keys, a word found once is found in any letter case, and two
// entries with the same word are both kept.
TEST_F(DictionaryTables, LanguageKeysSkipBlankWordsAndKeepDuplicates) {
  d.Relate.DictioIndex.Open();
  d.DICI.WORD2 = "house";
  EXPECT_EQ(d.Access.DictioIndex.fetch(d.DICI.LANGUAGE2), Status::NotFound) << "a missing index reads as empty";
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/DicIndx.tps")));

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
  ASSERT_EQ(d.Access.DictioIndex.fetch(d.DICI.LANGUAGE2), Status::Ok) << "letter case is ignored";
  EXPECT_EQ(d.DICI.COREWORD2.str(), QStringLiteral("house"));

  struct Case {
    const tables::KeyDecl& key;
    int entries;
  } cases[] = {{d.DICI.LANGUAGE2, 2}, {d.DICI.Language3, 2}, {d.DICI.Language4, 0}};
  for (const Case& c : cases) {
    int seen = 0;
    d.Access.DictioIndex.setOrder(&c.key);
    while (d.Access.DictioIndex.next() == Status::Ok) ++seen;
    EXPECT_EQ(seen, c.entries) << qPrintable(c.key.name) << ": blank words are left out";
  }
  d.DICI.clear();
  EXPECT_EQ(d.Access.DictioIndex.fetch(d.DICI.Language3), Status::NotFound) << "a search for a blank word finds nothing";
  d.Relate.DictioIndex.Close();

  d.Relate.DictionaryA.Open();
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
  d.Access.DictionaryA.setOrderFromBuffer(d.DIC.LANGUAGE1);
  while (d.Access.DictionaryA.next() == Status::Ok && d.DIC.LANG1.str().toLower() == QStringLiteral("tür"))
    ++found;
  EXPECT_EQ(found, 2) << "both entries of the word, in any letter case";
  d.Relate.DictionaryA.Close();
  EXPECT_TRUE(boxes.ids().empty());
}

}  // namespace
