// The game settings and game comment tables: layouts, keys, the settings' rules and initial
// values read back from their declarations and a real file, the rule edges the timer settings
// form depends on, and a settings file of the previous layout version converted on first open.
#include "TestSupport.h"
#include "dictionary/Dictionary.h"
#include "platform/tables/DayNumber.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace lexo;
using namespace lexo::dictionary;
using tables::RuleKind;
using tables::Status;

namespace {

constexpr const char* SettingsFile = "C:\\ZVQ_Main\\LexoMain\\GameDefl.tps";

struct FieldSpot {
  const char* name;
  int offset;
  const char* type;
};

int storedVersion(const QString& localPath) {
  sqlite3* db = nullptr;
  int version = -1;
  if (sqlite3_open_v2(QFile::encodeName(localPath).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM lexo_meta WHERE name='version'", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return version;
}

QByteArray contentsOf(const QString& localPath) {
  QFile f(localPath);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class GameTables : public ::testing::Test {
 protected:
  void SetUp() override {
    installContextHooks();
    resetGlobals();
    GLO.F_GamesConfigDefaults = SettingsFile;
    GLO.F_GameMessage = "C:\\ZVQ_Main\\LexoMain\\GameMes.tps";
  }
  QString settingsPath() const { return tree.path("ZVQ_Main/LexoMain/GameDefl.tps"); }
  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Context ctx;
  Dictionary& d = (DctInit(ctx), dict(ctx));
};

TEST_F(GameTables, LayoutsMatchTheStoredRecordImages) {
  struct Case {
    const tables::TableDecl& decl;
    const char* fileNameGlobal;
    int version;
    int bytes;
    int fields;
    size_t memos;
    std::vector<FieldSpot> spots;
    std::vector<std::pair<const char*, int>> memoSpots;
  } cases[] = {
      {GamesConfigDefaultsTable(), "GLO:F_GamesConfigDefaults", 48, 2122, 178, 25,
       {{"GAMC:GAMENUMBER", 0, "BYTE"},
        {"GAMC:GAMENAME", 9, "STRING(20)"},
        {"GAMC:FIREOPTION", 31, "STRING(1)"},
        {"GAMC:WORDSINSESSION", 43, "SHORT"},
        {"GAMC:SOUNDSWITCH", 45, "STRING(20)"},  // text "1" or "0", not a byte
        {"GAMC:ANSWERSLOW", 75, "BYTE"},
        {"GAMC:FLASHSPEED", 95, "BYTE"},
        {"GAMC:USELANGUAGEMESSAGES", 113, "STRING(1)"},
        {"GAMC:TRIGGERACTIONP1", 519, "DECIMAL(7,2)"},
        {"GAMC:TRIGGERACTIONP5", 535, "DECIMAL(7,2)"},
        {"GAMC:TRIGGERSAY1", 539, "STRING(40)"},
        {"GAMC:SOUND", 742, "STRING(34)"},
        {"GAMC:SPEED1", 776, "SHORT"},
        {"GAMC:OBJECTSPEED10", 1904, "SHORT"},
        {"GAMC:GAMEICON", 1909, "CSTRING(40)"},
        {"GAMC:RUNNER", 1949, "CSTRING(100)"},
        {"GAMC:HIGHSCOREDATEOLD", 2097, "LONG"},
        {"GAMC:GAMEEXE", 2101, "CSTRING(20)"},
        {"GAMC:Active", 2121, "BYTE"}},
       {{"GAMC:AboutGame", 1000}, {"GAMC:HowToPlay1", 500}, {"GAMC:HowToPlay8", 500},
        {"GAMC:HowToPlayComprehensive1", 5000}, {"GAMC:HowToPlayComprehensive8", 5000}, {"GAMC:Research8", 1000}}},
      {GameMessageTable(), "GLO:F_GameMessage", 11, 509, 16, 0,
       {{"SAYSO:MESSAGE1", 0, "STRING(50)"},
        {"SAYSO:MESSAGE8", 350, "STRING(50)"},
        {"SAYSO:POSITIVE", 400, "BYTE"},
        {"SAYSO:IMAGE", 404, "CSTRING(50)"},
        {"SAYSO:ACTIONSOUND", 454, "CSTRING(50)"},
        {"SAYSO:ACTIVE", 504, "BYTE"},
        {"SAYSO:LASTUPDATE", 505, "LONG"}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(qPrintable(c.decl.label));
    EXPECT_EQ(c.decl.fileNameGlobal, QLatin1String(c.fileNameGlobal));
    EXPECT_EQ(c.decl.version, c.version);
    EXPECT_EQ(c.decl.recordSize(), c.bytes);
    EXPECT_EQ(int(c.decl.fields.size()), c.fields);
    EXPECT_EQ(c.decl.memos.size(), c.memos);
    for (const FieldSpot& s : c.spots) {
      const tables::FieldDecl* f = c.decl.fieldOf(QLatin1String(s.name));
      ASSERT_NE(f, nullptr) << s.name;
      EXPECT_EQ(f->offset, s.offset) << s.name;
      EXPECT_EQ(f->type.spelling(), QLatin1String(s.type)) << s.name;
    }
    for (const auto& [name, size] : c.memoSpots) {
      const tables::MemoDecl* m = c.decl.memoOf(QLatin1String(name));
      ASSERT_NE(m, nullptr) << name;
      EXPECT_EQ(m->size, size) << name;
    }
  }

  struct KeyCase {
    const tables::TableDecl& decl;
    const char* name;
    const char* component;
    bool unique;
    bool primary;
    bool autoNumber;
    const char* description;
  } keys[] = {
      {GamesConfigDefaultsTable(), "GAMC:GAMENOKEY", "GAMC:GAMENUMBER", true, true, true, "by Game Number"},
      {GamesConfigDefaultsTable(), "GAMC:GAMENAMEKEY", "GAMC:GAMENAME", false, false, false, "by Game Name"},
      {GameMessageTable(), "SAYSO:MESSAGEKEY", "SAYSO:MESSAGE1", false, false, false, "by Message"},
  };
  EXPECT_EQ(GamesConfigDefaultsTable().keys.size(), 2u);
  EXPECT_EQ(GameMessageTable().keys.size(), 1u);
  for (const KeyCase& k : keys) {
    const tables::KeyDecl* key = k.decl.keyOf(QLatin1String(k.name));
    ASSERT_NE(key, nullptr) << k.name;
    EXPECT_EQ(key->name, QLatin1String(k.name));
    ASSERT_EQ(key->components.size(), 1u) << k.name;
    EXPECT_EQ(key->components[0].field, QLatin1String(k.component)) << k.name;
    EXPECT_FALSE(key->components[0].descending) << k.name;
    EXPECT_EQ(key->unique, k.unique) << k.name;
    EXPECT_TRUE(key->nocase) << k.name;
    EXPECT_TRUE(key->optional) << k.name;
    EXPECT_EQ(key->primary, k.primary) << k.name;
    EXPECT_EQ(key->autoNumber, k.autoNumber) << k.name;
    EXPECT_EQ(key->description, QLatin1String(k.description)) << k.name;
  }
}

TEST_F(GameTables, EverySettingsRuleWithItsNumberAndTexts) {
  const QString speeds = QStringLiteral("'Slow','Medium','Fast','Very Fast','Lightning'");
  struct Case {
    int number;
    const char* field;
    RuleKind kind;
    const char* list;  // list rules
    int low, high;     // range rules
    QString fieldText;
    QString ruleText;
  } cases[] = {
      {7, "GAMC:FIREOPTION", RuleKind::List, "]S[]Q[]R[", 0, 0, "Answer options Single / Quickfire / Rapidfire",
       "'Single','Quickfire','Rapidfire'"},
      {19, "GAMC:WORDSINSESSION", RuleKind::Range, "", 1, 50, "Number of words in initial session before break option.", "1 .. 50"},
      {23, "GAMC:CORRECTANSWER", RuleKind::Range, "", 0, 100, "Points obtained for supplying correct answer - point per answer",
       "0 .. 100"},
      {29, "GAMC:ANSWERSPEED", RuleKind::List, "]1[]2[]3[]4[]5[", 0, 0, "Game  Answer Speed setting", speeds},
      {30, "GAMC:ANSWERSLOW", RuleKind::Range, "", 0, 100, "Speed for answering questions", "0 .. 100"},
      {31, "GAMC:ANSWERMEDIUM", RuleKind::Range, "", 0, 100, "GAMC:AnswerMedium", "0 .. 100"},
      {32, "GAMC:ANSWERFAST", RuleKind::Range, "", 0, 100, "GAMC:AnswerFast", "0 .. 100"},
      {33, "GAMC:ANSWERVERYFAST", RuleKind::Range, "", 0, 100, "GAMC:AnswerVeryFast", "0 .. 100"},
      {34, "GAMC:ANSWERLIGHTNING", RuleKind::Range, "", 0, 100, "GAMC:AnswerLightning", "0 .. 100"},
      {40, "GAMC:POINTSSLOWQ", RuleKind::Range, "", 0, 100, "Bonus Points if answer correct at selected speed", "0 .. 100"},
      {41, "GAMC:POINTSMEDIUMQ", RuleKind::Range, "", 0, 100, "Bonus Points if answer correct at selected speed", "0 .. 100"},
      {42, "GAMC:POINTSFASTQ", RuleKind::Range, "", 0, 100, "Bonus Points if answer correct at selected speed", "0 .. 100"},
      {43, "GAMC:POINTSVERYFASTQ", RuleKind::Range, "", 0, 100, "Bonus Points if answer correct at selected speed", "0 .. 100"},
      {44, "GAMC:POINTSLIGHTNINGQ", RuleKind::Range, "", 0, 100, "Bonus Points if answer correct at selected speed", "0 .. 100"},
      {45, "GAMC:PENALTYSLOWQ", RuleKind::Range, "", 0, 100, "Penalty points for wrong answer", "0 .. 100"},
      {46, "GAMC:PENALTYMEDIUMQ", RuleKind::Range, "", 0, 100, "Penalty points for wrong answer", "0 .. 100"},
      {47, "GAMC:PENALTYFASTQ", RuleKind::Range, "", 0, 100, "Penalty points for wrong answer", "0 .. 100"},
      {48, "GAMC:PENALTYVERYFASTQ", RuleKind::Range, "", 0, 100, "Penalty points for wrong answer", "0 .. 100"},
      {49, "GAMC:PENALTYLIGHTNINGQ", RuleKind::Range, "", 0, 100, "Penalty points for wrong answer", "0 .. 100"},
      {50, "GAMC:FLASHSPEED", RuleKind::List, "]1[]2[]3[]4[]5[", 0, 0, "Display Speed Setting i.e. flashcards", speeds},
      {51, "GAMC:FLASHSLOW", RuleKind::Range, "", 0, 100, "GAMC:FlashSlow", "0 .. 100"},
      {52, "GAMC:FLASHMEDIUM", RuleKind::Range, "", 0, 100, "GAMC:FlashMedium", "0 .. 100"},
      {53, "GAMC:FLASHFAST", RuleKind::Range, "", 0, 100, "GAMC:FlashFast", "0 .. 100"},
      {54, "GAMC:FLASHVERYFAST", RuleKind::Range, "", 0, 100, "GAMC:FlashVeryFast", "0 .. 100"},
      {55, "GAMC:FLASHLIGHTNING", RuleKind::Range, "", 0, 100, "GAMC:FlashLightning", "0 .. 100"},
      {58, "GAMC:POINTSSLOW", RuleKind::Range, "", 0, 100, "Bonus Points obtained for correct answer in timeframe", "0 .. 100"},
      {59, "GAMC:POINTSMEDIUM", RuleKind::Range, "", 0, 100, "Bonus Points obtained for correct answer in timeframe", "0 .. 100"},
      {60, "GAMC:POINTSFAST", RuleKind::Range, "", 0, 100, "Bonus Points obtained for correct answer in timeframe", "0 .. 100"},
      {61, "GAMC:POINTSVERYFAST", RuleKind::Range, "", 0, 100, "Bonus Points obtained for correct answer in timeframe", "0 .. 100"},
      {62, "GAMC:POINTSLIGHTNING", RuleKind::Range, "", 0, 100, "Bonus Points obtained for correct answer in timeframe",
       "0 .. 100"},
      {68, "GAMC:USELANGUAGEMESSAGES", RuleKind::List, "]H[]L[", 0, 0, "Use messages from this language in gameplay",
       "'Home','Learn'"},
  };
  const tables::TableDecl& decl = GamesConfigDefaultsTable();
  EXPECT_EQ(decl.rules.size(), std::size(cases));
  for (const Case& c : cases) {
    const tables::RuleDecl* rule = decl.ruleForNumber(c.number);
    ASSERT_NE(rule, nullptr) << c.number;
    EXPECT_EQ(rule->field, QLatin1String(c.field)) << c.number;
    EXPECT_EQ(decl.fields[size_t(c.number - 1)].name, QLatin1String(c.field)) << "the number is the field's place";
    EXPECT_EQ(rule->kind, c.kind) << c.field;
    if (c.kind == RuleKind::List) {
      EXPECT_EQ(rule->list, QLatin1String(c.list)) << c.field;
    } else {
      EXPECT_EQ(rule->low, c.low) << c.field;
      EXPECT_EQ(rule->high, c.high) << c.field;
    }
    EXPECT_EQ(rule->fieldText, c.fieldText) << c.field;
    EXPECT_EQ(rule->ruleText, c.ruleText) << c.field;
  }
  EXPECT_TRUE(GameMessageTable().rules.empty());
}

// A primed settings record has the course defaults but no speed level, reply level, words per
// run or comment language: those fail their own rules, so such a record cannot be stored until
// they are chosen.
TEST_F(GameTables, PrimedSettingsNeedTheirLevelsChosen) {
  auto& gamc = d.GAMC;
  d.Relate.GamesConfigDefaults.Open();
  gamc.GAMENUMBER = 4;
  EXPECT_EQ(d.Access.GamesConfigDefaults.fetch(gamc.GAMENOKEY), Status::NotFound) << "a missing file reads as empty";

  d.Access.GamesConfigDefaults.primeRecord();
  EXPECT_EQ(gamc.GAMENUMBER.toInt(), 1) << "the first free game number";
  EXPECT_EQ(gamc.FIREOPTION.str(), QStringLiteral("S"));
  EXPECT_EQ(gamc.SOUNDSWITCH.str(), QStringLiteral("1"));
  struct Row {
    const char* what;
    std::vector<tables::FieldRef> fields;
    std::vector<int> values;
  } rows[] = {
      {"reply times",
       {gamc.ANSWERSLOW, gamc.ANSWERMEDIUM, gamc.ANSWERFAST, gamc.ANSWERVERYFAST, gamc.ANSWERLIGHTNING},
       {10, 8, 6, 4, 2}},
      {"flash times",
       {gamc.FLASHSLOW, gamc.FLASHMEDIUM, gamc.FLASHFAST, gamc.FLASHVERYFAST, gamc.FLASHLIGHTNING},
       {10, 8, 6, 4, 2}},
      {"points",
       {gamc.POINTSSLOW, gamc.POINTSMEDIUM, gamc.POINTSFAST, gamc.POINTSVERYFAST, gamc.POINTSLIGHTNING},
       {1, 2, 3, 4, 5}},
      {"second points",
       {gamc.POINTSSLOWQ, gamc.POINTSMEDIUMQ, gamc.POINTSFASTQ, gamc.POINTSVERYFASTQ, gamc.POINTSLIGHTNINGQ},
       {1, 2, 3, 4, 5}},
      {"penalties",
       {gamc.PENALTYSLOWQ, gamc.PENALTYMEDIUMQ, gamc.PENALTYFASTQ, gamc.PENALTYVERYFASTQ, gamc.PENALTYLIGHTNINGQ},
       {1, 2, 3, 5, 5}},
      {"re-flash",
       {gamc.REFLASHSLOW, gamc.REFLASHMEDIUM, gamc.REFLASHFAST, gamc.REFLASHVERYFAST, gamc.REFLASHLIGHTNING},
       {0, 1, 1, 0, 0}},
      {"switches",
       {gamc.TIMETICKER, gamc.LexoSwitch, gamc.REPEATWRONGNOBONUS, gamc.LOSEBONUSREFLASH, gamc.COMMENTSWITCH,
        gamc.SAVEWRONGWORDSS, gamc.SAVEWRONGWORDST, gamc.KEEPRECORD, gamc.QUICKFIREBONUSMULTIPLY,
        gamc.RAPIDFIRECORRECTMULTIPLY, gamc.FULLSCOREMULTIPLYBONUS},
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"scores", {gamc.CORRECTANSWER, gamc.FULLSCOREMULTIPLYPOINTS}, {10, 2}},
      {"cleared",
       {gamc.QUICKFIRE, gamc.RAPIDFIRE, gamc.NONEGATIVEBONUS, gamc.REPEATWRONGNOPOINT, gamc.DOUBLEFLASHPHRASES,
        gamc.TRIPLEFLASH, gamc.FLASHSPEED, gamc.ANSWERSPEED, gamc.WORDSINSESSION, gamc.Active},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Row& r : rows)
    for (size_t i = 0; i < r.fields.size(); ++i) EXPECT_EQ(r.fields[i].toInt(), r.values[i]) << r.what << " #" << i + 1;

  EXPECT_EQ(d.Access.GamesConfigDefaults.tryValidateField(19), LevelNotify) << "no words per run";
  EXPECT_EQ(d.Access.GamesConfigDefaults.tryValidateField(29), LevelNotify) << "no reply level";
  EXPECT_EQ(d.Access.GamesConfigDefaults.tryValidateField(50), LevelNotify) << "no speed level";
  EXPECT_EQ(d.Access.GamesConfigDefaults.tryValidateField(68), LevelNotify) << "no comment language either";
  EXPECT_EQ(d.Access.GamesConfigDefaults.tryInsert(), Status::RuleFailed);
  EXPECT_EQ(d.Access.GamesConfigDefaults.records(), 0);

  gamc.GAMENUMBER = 4;
  gamc.GAMENAME = "Flash cards";
  gamc.WORDSINSESSION = 20;
  gamc.ANSWERSPEED = 1;
  gamc.FLASHSPEED = 2;
  gamc.USELANGUAGEMESSAGES = "H";
  ASSERT_EQ(d.Access.GamesConfigDefaults.insert(), Status::Ok);
  d.Access.GamesConfigDefaults.primeRecord();
  EXPECT_EQ(gamc.GAMENUMBER.toInt(), 5) << "numbered after the stored game";

  gamc.clear();
  gamc.GAMENUMBER = 23;
  EXPECT_EQ(d.Access.GamesConfigDefaults.fetch(gamc.GAMENOKEY), Status::NotFound) << "a game number the file does not hold";
  gamc.GAMENUMBER = 4;
  ASSERT_EQ(d.Access.GamesConfigDefaults.fetch(gamc.GAMENOKEY), Status::Ok);
  EXPECT_EQ(gamc.FLASHSPEED.toInt(), 2);
  gamc.GAMENUMBER = 23;
  gamc.GAMENAME = "flash CARDS";
  EXPECT_EQ(d.Access.GamesConfigDefaults.tryInsert(), Status::Ok) << "game names may repeat";
  d.Relate.GamesConfigDefaults.Close();
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(GameTables, RuleEdgesOfTheSettings) {
  d.Relate.GamesConfigDefaults.Open();
  d.Access.GamesConfigDefaults.primeRecord();
  struct Case {
    tables::FieldRef field;
    int number;
    QVariant value;
    bool passes;
  } cases[] = {
      {d.GAMC.WORDSINSESSION, 19, 1, true},
      {d.GAMC.WORDSINSESSION, 19, 50, true},
      {d.GAMC.WORDSINSESSION, 19, 0, false},
      {d.GAMC.WORDSINSESSION, 19, 51, false},
      {d.GAMC.ANSWERSLOW, 30, 0, true},
      {d.GAMC.ANSWERSLOW, 30, 100, true},
      {d.GAMC.ANSWERSLOW, 30, 101, false},
      {d.GAMC.FLASHLIGHTNING, 55, 100, true},
      {d.GAMC.FLASHLIGHTNING, 55, 101, false},
      {d.GAMC.PENALTYVERYFASTQ, 48, 101, false},
      {d.GAMC.CORRECTANSWER, 23, 101, false},
      {d.GAMC.FLASHSPEED, 50, 5, true},
      {d.GAMC.FLASHSPEED, 50, 6, false},
      {d.GAMC.ANSWERSPEED, 29, 3, true},
      {d.GAMC.ANSWERSPEED, 29, 0, false},
      {d.GAMC.FIREOPTION, 7, "S", true},
      {d.GAMC.FIREOPTION, 7, "R", true},
      {d.GAMC.FIREOPTION, 7, "s", false},
      {d.GAMC.FIREOPTION, 7, "", false},
      {d.GAMC.USELANGUAGEMESSAGES, 68, "L", true},
      {d.GAMC.USELANGUAGEMESSAGES, 68, "h", false},
  };
  for (Case& c : cases) {
    if (c.value.typeId() == QMetaType::QString) c.field = c.value.toString();
    else c.field = c.value.toInt();
    EXPECT_EQ(d.Access.GamesConfigDefaults.tryValidateField(c.number), c.passes ? LevelBenign : LevelNotify)
        << "field " << c.number << " = " << qPrintable(c.value.toString());
  }
  EXPECT_TRUE(boxes.ids().empty());

  d.GAMC.FIREOPTION = "s";
  EXPECT_EQ(d.Access.GamesConfigDefaults.validateFieldServer(7, true), LevelNotify);
  d.GAMC.WORDSINSESSION = 51;
  EXPECT_EQ(d.Access.GamesConfigDefaults.validateFieldServer(19, true), LevelNotify);
  const auto shown = boxes.shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].title, QStringLiteral("Value Error"));
  EXPECT_EQ(shown[0].text, QStringLiteral("The value of Answer options Single / Quickfire / Rapidfire must be in the list : "
                                          "'Single','Quickfire','Rapidfire'."));
  EXPECT_EQ(shown[1].title, QStringLiteral("Range Error"));
  EXPECT_EQ(shown[1].text,
            QStringLiteral("The value of Number of words in initial session before break option. must be in range 1 .. 50."));
  d.Relate.GamesConfigDefaults.Close();
}

TEST_F(GameTables, PrimedCommentIsActivePraiseAndBlameOfToday) {
  d.Relate.GameMessage.Open();
  d.Access.GameMessage.primeRecord();
  EXPECT_EQ(d.SAYSO.POSITIVE.toInt(), 1);
  EXPECT_EQ(d.SAYSO.NEGATIVE.toInt(), 1);
  EXPECT_EQ(d.SAYSO.PLUSPLUS.toInt(), 0);
  EXPECT_EQ(d.SAYSO.NEUTRAL.toInt(), 0);
  EXPECT_EQ(d.SAYSO.ACTIVE.toInt(), 1);
  EXPECT_EQ(d.SAYSO.LASTUPDATE.toInt(), tables::todayNumber());
  d.SAYSO.MESSAGE1 = "Sehr gut!";
  d.SAYSO.MESSAGE2 = "Very good!";
  ASSERT_EQ(d.Access.GameMessage.insert(), Status::Ok);
  d.Access.GameMessage.primeRecord();
  d.SAYSO.MESSAGE1 = "SEHR GUT!";
  ASSERT_EQ(d.Access.GameMessage.insert(), Status::Ok) << "the same comment may be stored twice";
  d.SAYSO.clear();
  d.SAYSO.MESSAGE1 = "sehr gut!";
  ASSERT_EQ(d.Access.GameMessage.fetch(d.SAYSO.MESSAGEKEY), Status::Ok);
  EXPECT_EQ(d.SAYSO.MESSAGE2.str(), QStringLiteral("Very good!"));
  d.Relate.GameMessage.Close();
  EXPECT_TRUE(boxes.ids().empty());
}

// A settings file of the previous layout (version 47, without GAMC:Active) is converted when it
// is first opened: its rows keep every value and the file then reports version 48.  A file of
// the current version opens unchanged.
TEST_F(GameTables, SettingsFileOfVersion47IsConvertedOnFirstOpen) {
  tables::TableDecl old = GamesConfigDefaultsTable();
  old.version = 47;
  ASSERT_EQ(old.fields.back().name, QStringLiteral("GAMC:Active"));
  old.fields.pop_back();
  old.finish();
  {
    tables::Record buffer(old);
    ErrorStatus status;
    tables::FileManager file(old, buffer, status, [] { return QString::fromLatin1(SettingsFile); });
    file.open();
    struct Game {
      int number;
      const char* name;
      int flashSpeed;
      const char* howToPlay;
    } games[] = {{4, "Flash cards", 2, "Turn the card"}, {23, "Vocabulary test", 3, "Type the word"}};
    for (const Game& g : games) {
      file.primeRecord();
      buffer.field("GAMC:GAMENUMBER") = g.number;
      buffer.field("GAMC:GAMENAME") = g.name;
      buffer.field("GAMC:FLASHSPEED") = g.flashSpeed;
      buffer.field("GAMC:ANSWERSPEED") = 1;
      buffer.field("GAMC:WORDSINSESSION") = 12;
      buffer.field("GAMC:USELANGUAGEMESSAGES") = "L";
      buffer.field("GAMC:SOUNDSWITCH") = "0";
      buffer.field("GAMC:FLASHSLOW") = 15;
      buffer.field("GAMC:TRIGGERACTIONP2") = 12.34;
      buffer.field("GAMC:HowToPlay2") = g.howToPlay;
      ASSERT_EQ(file.insert(), Status::Ok);
    }
    file.close();
  }
  ASSERT_EQ(storedVersion(settingsPath()), 47);

  d.Relate.GamesConfigDefaults.Open();
  EXPECT_EQ(d.Access.GamesConfigDefaults.records(), 2);
  d.GAMC.GAMENUMBER = 23;
  ASSERT_EQ(d.Access.GamesConfigDefaults.fetch(d.GAMC.GAMENOKEY), Status::Ok);
  EXPECT_EQ(d.GAMC.GAMENAME.str(), QStringLiteral("Vocabulary test"));
  EXPECT_EQ(d.GAMC.FLASHSPEED.toInt(), 3);
  EXPECT_EQ(d.GAMC.WORDSINSESSION.toInt(), 12);
  EXPECT_EQ(d.GAMC.SOUNDSWITCH.str(), QStringLiteral("0"));
  EXPECT_EQ(d.GAMC.FLASHSLOW.toInt(), 15);
  EXPECT_EQ(d.GAMC.ANSWERMEDIUM.toInt(), 8) << "a stored initial value";
  EXPECT_EQ(d.GAMC.TRIGGERACTIONP2.toDecimal().toString(), QStringLiteral("12.34"));
  EXPECT_EQ(d.GAMC.HowToPlay2.str(), QStringLiteral("Type the word"));
  EXPECT_EQ(d.GAMC.Active.toInt(), 0) << "the new field reads as zero";
  d.GAMC.Active = 1;
  ASSERT_EQ(d.Access.GamesConfigDefaults.update(), Status::Ok) << "the converted file takes the new field";
  d.Relate.GamesConfigDefaults.Close();
  EXPECT_EQ(storedVersion(settingsPath()), 48);

  const QByteArray converted = contentsOf(settingsPath());
  Context other;
  auto& o = dict(other);
  o.Relate.GamesConfigDefaults.Open();
  o.GAMC.GAMENUMBER = 4;
  ASSERT_EQ(o.Access.GamesConfigDefaults.fetch(o.GAMC.GAMENOKEY), Status::Ok);
  EXPECT_EQ(o.GAMC.FLASHSPEED.toInt(), 2);
  EXPECT_EQ(o.GAMC.HowToPlay2.str(), QStringLiteral("Turn the card"));
  o.GAMC.GAMENUMBER = 23;
  ASSERT_EQ(o.Access.GamesConfigDefaults.fetch(o.GAMC.GAMENOKEY), Status::Ok);
  EXPECT_EQ(o.GAMC.Active.toInt(), 1);
  o.Relate.GamesConfigDefaults.Close();
  EXPECT_EQ(storedVersion(settingsPath()), 48);
  EXPECT_EQ(contentsOf(settingsPath()), converted) << "a file of the registered version is opened unchanged";
  EXPECT_TRUE(boxes.ids().empty());
}

}  // namespace
