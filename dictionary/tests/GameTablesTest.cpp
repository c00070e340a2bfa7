// The game settings and game comment tables: layouts, keys, the settings' rules and initial
// values read back from their declarations and a real file, the rule edges the timer settings
// form depends on, and a settings file of the previous layout version converted on first open.
#include "TableDeclarationChecks.h"
#include "platform/tables/DayNumber.h"

#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using tables::Status;

namespace {

// The settings file as the program names it, with a drive letter. settingsPath() gives the same
// file inside the test's folder tree, so the two have to change together.
constexpr const char* SettingsFile = "C:\\ZVQ_Main\\LexoMain\\GameDefl.tps";

// Returns an empty array when the file cannot be opened, which looks the same as an empty file.
// The conversion test therefore reads the stored version before it compares contents.
QByteArray contentsOf(const QString& localPath) {
  QFile f(localPath);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets both file names through their globals before any table is opened. The settings tests then
// reach one file in two ways: through the dictionary by its drive name, and directly on disk by
// settingsPath().
class GameTables : public test::DictionaryFixture {
 protected:
  void SetUp() override {
    DictionaryFixture::SetUp();
    GLO.F_GamesConfigDefaults = SettingsFile;
    GLO.F_GameMessage = "C:\\ZVQ_Main\\LexoMain\\GameMes.tps";
  }
  QString settingsPath() const { return tree.path("ZVQ_Main/LexoMain/GameDefl.tps"); }
};

TEST_F(GameTables, LayoutsMatchTheStoredRecordImages) {
  // The offsets can be checked against each other. TRIGGERACTIONP1 to P5 lie 16 bytes apart, so
  // each DECIMAL(7,2) takes 4 bytes, and P5 at 535 ends where TRIGGERSAY1 starts at 539. Active at
  // 2121 is the last byte of 2122, which is what allows the conversion test to take it off the
  // end. In the comment table eight messages of 50 bytes fill 0 to 399, and LASTUPDATE at 505 adds
  // 4 bytes to reach 509.
  const test::TableLayout cases[] = {
      {.decl = GamesConfigDefaultsTable(), .version = 48, .fileNameGlobal = "GLO:F_GamesConfigDefaults",
       .bytes = 2122, .fields = 178, .memos = 25,
       .probes = {{"GAMC:GAMENUMBER", 0, "BYTE"},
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
       .memoSizes = {{"GAMC:AboutGame", 1000},
                     {"GAMC:HowToPlay1", 500},
                     {"GAMC:HowToPlay8", 500},
                     {"GAMC:HowToPlayComprehensive1", 5000},
                     {"GAMC:HowToPlayComprehensive8", 5000},
                     {"GAMC:Research8", 1000}}},
      {.decl = GameMessageTable(), .version = 11, .fileNameGlobal = "GLO:F_GameMessage",
       .bytes = 509, .fields = 16, .memos = 0,
       .probes = {{"SAYSO:MESSAGE1", 0, "STRING(50)"},
                  {"SAYSO:MESSAGE8", 350, "STRING(50)"},
                  {"SAYSO:POSITIVE", 400, "BYTE"},
                  {"SAYSO:IMAGE", 404, "CSTRING(50)"},
                  {"SAYSO:ACTIONSOUND", 454, "CSTRING(50)"},
                  {"SAYSO:ACTIVE", 504, "BYTE"},
                  {"SAYSO:LASTUPDATE", 505, "LONG"}}},
  };
  for (const test::TableLayout& c : cases) test::expectLayout(c);

  // Game numbers are unique and handed out by the key, while game names may repeat. The tests
  // below rely on both when they store a second game under the same name.
  test::expectKeys(GamesConfigDefaultsTable(),
                   {{"GAMC:GAMENOKEY",
                     "+GAMC:GAMENUMBER | unique, OPT, NOCASE, PRIMARY, auto-numbered, registered as \"by Game Number\""},
                    {"GAMC:GAMENAMEKEY", "+GAMC:GAMENAME | DUP, OPT, NOCASE, registered as \"by Game Name\""}});
  test::expectKeys(GameMessageTable(),
                   {{"SAYSO:MESSAGEKEY", "+SAYSO:MESSAGE1 | DUP, OPT, NOCASE, registered as \"by Message\""}});
}

TEST_F(GameTables, EverySettingsRuleWithItsNumberAndTexts) {
  // The reply level and the flash level share these words. The field stores a digit from 1 to 5
  // and messages show the word in that place, so 2 stands for 'Medium'.
  const QString speeds = QStringLiteral("'Slow','Medium','Fast','Very Fast','Lightning'");
  const tables::TableDecl& decl = GamesConfigDefaultsTable();
  // The leading number is the one callers pass to tryValidateField and validateFieldServer. The
  // text after the first bar is what a message calls the field; some rules have a full sentence
  // there, others just the field name.
  test::expectRules(decl, {
      "7 GAMC:FIREOPTION ]S[]Q[]R[ | Answer options Single / Quickfire / Rapidfire | 'Single','Quickfire','Rapidfire'",
      "19 GAMC:WORDSINSESSION 1..50 | Number of words in initial session before break option. | 1 .. 50",
      "23 GAMC:CORRECTANSWER 0..100 | Points obtained for supplying correct answer - point per answer | 0 .. 100",
      "29 GAMC:ANSWERSPEED ]1[]2[]3[]4[]5[ | Game  Answer Speed setting | " + speeds,
      "30 GAMC:ANSWERSLOW 0..100 | Speed for answering questions | 0 .. 100",
      "31 GAMC:ANSWERMEDIUM 0..100 | GAMC:AnswerMedium | 0 .. 100",
      "32 GAMC:ANSWERFAST 0..100 | GAMC:AnswerFast | 0 .. 100",
      "33 GAMC:ANSWERVERYFAST 0..100 | GAMC:AnswerVeryFast | 0 .. 100",
      "34 GAMC:ANSWERLIGHTNING 0..100 | GAMC:AnswerLightning | 0 .. 100",
      "40 GAMC:POINTSSLOWQ 0..100 | Bonus Points if answer correct at selected speed | 0 .. 100",
      "41 GAMC:POINTSMEDIUMQ 0..100 | Bonus Points if answer correct at selected speed | 0 .. 100",
      "42 GAMC:POINTSFASTQ 0..100 | Bonus Points if answer correct at selected speed | 0 .. 100",
      "43 GAMC:POINTSVERYFASTQ 0..100 | Bonus Points if answer correct at selected speed | 0 .. 100",
      "44 GAMC:POINTSLIGHTNINGQ 0..100 | Bonus Points if answer correct at selected speed | 0 .. 100",
      "45 GAMC:PENALTYSLOWQ 0..100 | Penalty points for wrong answer | 0 .. 100",
      "46 GAMC:PENALTYMEDIUMQ 0..100 | Penalty points for wrong answer | 0 .. 100",
      "47 GAMC:PENALTYFASTQ 0..100 | Penalty points for wrong answer | 0 .. 100",
      "48 GAMC:PENALTYVERYFASTQ 0..100 | Penalty points for wrong answer | 0 .. 100",
      "49 GAMC:PENALTYLIGHTNINGQ 0..100 | Penalty points for wrong answer | 0 .. 100",
      "50 GAMC:FLASHSPEED ]1[]2[]3[]4[]5[ | Display Speed Setting i.e. flashcards | " + speeds,
      "51 GAMC:FLASHSLOW 0..100 | GAMC:FlashSlow | 0 .. 100",
      "52 GAMC:FLASHMEDIUM 0..100 | GAMC:FlashMedium | 0 .. 100",
      "53 GAMC:FLASHFAST 0..100 | GAMC:FlashFast | 0 .. 100",
      "54 GAMC:FLASHVERYFAST 0..100 | GAMC:FlashVeryFast | 0 .. 100",
      "55 GAMC:FLASHLIGHTNING 0..100 | GAMC:FlashLightning | 0 .. 100",
      "58 GAMC:POINTSSLOW 0..100 | Bonus Points obtained for correct answer in timeframe | 0 .. 100",
      "59 GAMC:POINTSMEDIUM 0..100 | Bonus Points obtained for correct answer in timeframe | 0 .. 100",
      "60 GAMC:POINTSFAST 0..100 | Bonus Points obtained for correct answer in timeframe | 0 .. 100",
      "61 GAMC:POINTSVERYFAST 0..100 | Bonus Points obtained for correct answer in timeframe | 0 .. 100",
      "62 GAMC:POINTSLIGHTNING 0..100 | Bonus Points obtained for correct answer in timeframe | 0 .. 100",
      "68 GAMC:USELANGUAGEMESSAGES ]H[]L[ | Use messages from this language in gameplay | 'Home','Learn'",
  });
  // Field numbers count from 1 and the vector from 0, so rule 7 must name the field at index 6. A
  // field added in the middle of the declaration without renumbering the rules after it fails
  // here.
  for (const tables::RuleDecl& rule : decl.rules)
    EXPECT_EQ(decl.fields[size_t(rule.fieldNumber - 1)].name, rule.field) << "the number is the field's place";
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
  // Fields and expected values are matched by position, so both lists of a row need the same
  // length.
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
  // A failure names the group and the place counted from 1, so "penalties #4" means
  // PENALTYVERYFASTQ. That group runs 1, 2, 3, 5, 5 and does not follow the 1 to 5 of the points.
  for (const Row& r : rows)
    for (size_t i = 0; i < r.fields.size(); ++i) EXPECT_EQ(r.fields[i].toInt(), r.values[i]) << r.what << " #" << i + 1;

  // The primed values are 0 words against a range of 1 to 50, level 0 against lists that start at
  // 1, and an empty language against H or L. Each of the four is enough to have the record
  // refused.
  EXPECT_EQ(d.Access.GamesConfigDefaults.tryValidateField(19), LevelNotify) << "no words per run";
  EXPECT_EQ(d.Access.GamesConfigDefaults.tryValidateField(29), LevelNotify) << "no reply level";
  EXPECT_EQ(d.Access.GamesConfigDefaults.tryValidateField(50), LevelNotify) << "no speed level";
  EXPECT_EQ(d.Access.GamesConfigDefaults.tryValidateField(68), LevelNotify) << "no comment language either";
  EXPECT_EQ(d.Access.GamesConfigDefaults.tryInsert(), Status::RuleFailed);
  EXPECT_EQ(d.Access.GamesConfigDefaults.records(), 0);

  // Fills exactly the four fields that failed, along with a number and a name, after which the
  // same record is accepted.
  gamc.GAMENUMBER = 4;
  gamc.GAMENAME = "Flash cards";
  gamc.WORDSINSESSION = 20;
  gamc.ANSWERSPEED = 1;
  gamc.FLASHSPEED = 2;
  gamc.USELANGUAGEMESSAGES = "H";
  ASSERT_EQ(d.Access.GamesConfigDefaults.insert(), Status::Ok);
  d.Access.GamesConfigDefaults.primeRecord();
  // Numbering goes on from the highest stored number and does not fill gaps: with only game 4 in
  // the file the next is 5, although 1 to 3 are free.
  EXPECT_EQ(gamc.GAMENUMBER.toInt(), 5) << "numbered after the stored game";

  // Empties the buffer so that the flash level read further down has to come from the file and not
  // from the values set above.
  gamc.clear();
  gamc.GAMENUMBER = 23;
  EXPECT_EQ(d.Access.GamesConfigDefaults.fetch(gamc.GAMENOKEY), Status::NotFound) << "a game number the file does not hold";
  gamc.GAMENUMBER = 4;
  ASSERT_EQ(d.Access.GamesConfigDefaults.fetch(gamc.GAMENOKEY), Status::Ok);
  EXPECT_EQ(gamc.FLASHSPEED.toInt(), 2);
  // The buffer still holds the complete game 4 from the fetch, so changing the number and the name
  // is enough for a second valid record. The name differs from the stored one only in case, which
  // the name key treats as equal.
  gamc.GAMENUMBER = 23;
  gamc.GAMENAME = "flash CARDS";
  EXPECT_EQ(d.Access.GamesConfigDefaults.tryInsert(), Status::Ok) << "game names may repeat";
  d.Relate.GamesConfigDefaults.Close();
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(GameTables, RuleEdgesOfTheSettings) {
  d.Relate.GamesConfigDefaults.Open();
  d.Access.GamesConfigDefaults.primeRecord();
  auto& settings = d.Access.GamesConfigDefaults;
  // Each row gives the manager, the field number, the field, the value and the expected level.
  // Ranges include both ends: 1 and 50 pass for the words per session, 0 and 51 do not. ANSWERSLOW
  // is a BYTE and cannot go below its lower limit of 0, so just its upper side is crossed. List
  // values must match in case, and an empty text is not in the list.
  const test::RuleTrial cases[] = {
      {settings, 19, "GAMC:WORDSINSESSION", 1, LevelBenign},
      {settings, 19, "GAMC:WORDSINSESSION", 50, LevelBenign},
      {settings, 19, "GAMC:WORDSINSESSION", 0, LevelNotify},
      {settings, 19, "GAMC:WORDSINSESSION", 51, LevelNotify},
      {settings, 30, "GAMC:ANSWERSLOW", 0, LevelBenign},
      {settings, 30, "GAMC:ANSWERSLOW", 100, LevelBenign},
      {settings, 30, "GAMC:ANSWERSLOW", 101, LevelNotify},
      {settings, 55, "GAMC:FLASHLIGHTNING", 100, LevelBenign},
      {settings, 55, "GAMC:FLASHLIGHTNING", 101, LevelNotify},
      {settings, 48, "GAMC:PENALTYVERYFASTQ", 101, LevelNotify},
      {settings, 23, "GAMC:CORRECTANSWER", 101, LevelNotify},
      {settings, 50, "GAMC:FLASHSPEED", 5, LevelBenign},
      {settings, 50, "GAMC:FLASHSPEED", 6, LevelNotify},
      {settings, 29, "GAMC:ANSWERSPEED", 3, LevelBenign},
      {settings, 29, "GAMC:ANSWERSPEED", 0, LevelNotify},
      {settings, 7, "GAMC:FIREOPTION", "S", LevelBenign},
      {settings, 7, "GAMC:FIREOPTION", "R", LevelBenign},
      {settings, 7, "GAMC:FIREOPTION", "s", LevelNotify},
      {settings, 7, "GAMC:FIREOPTION", "", LevelNotify},
      {settings, 68, "GAMC:USELANGUAGEMESSAGES", "L", LevelBenign},
      {settings, 68, "GAMC:USELANGUAGEMESSAGES", "h", LevelNotify},
  };
  for (const test::RuleTrial& c : cases) test::expectTrial(c);
  // The trials only return a level. This has to hold before the next step, which counts the
  // message boxes from zero.
  EXPECT_TRUE(boxes.ids().empty());

  // Each call judges only the field whose number it is given, so the bad FIREOPTION stays in the
  // buffer without adding a box to the second call.
  d.GAMC.FIREOPTION = "s";
  EXPECT_EQ(d.Access.GamesConfigDefaults.validateFieldServer(7, true), LevelNotify);
  d.GAMC.WORDSINSESSION = 51;
  EXPECT_EQ(d.Access.GamesConfigDefaults.validateFieldServer(19, true), LevelNotify);
  const auto shown = boxes.shown();
  // Stops the test here if the count is wrong, because the lines below index both entries. They
  // are in the order of the calls, the list rule first and the range rule second.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].title, QStringLiteral("Value Error"));
  EXPECT_EQ(shown[0].text, QStringLiteral("The value of Answer options Single / Quickfire / Rapidfire must be in the list : "
                                          "'Single','Quickfire','Rapidfire'."));
  EXPECT_EQ(shown[1].title, QStringLiteral("Range Error"));
  // The label brings its own full stop, so one stands in the middle of the message. The text is
  // built from the label as declared.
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
  // The date is worked out at priming time as a day number, unlike the fixed switches above it.
  EXPECT_EQ(d.SAYSO.LASTUPDATE.toInt(), tables::todayNumber());
  d.SAYSO.MESSAGE1 = "Sehr gut!";
  d.SAYSO.MESSAGE2 = "Very good!";
  ASSERT_EQ(d.Access.GameMessage.insert(), Status::Ok);
  // Priming clears the buffer, so the second copy is stored without a MESSAGE2. The fetch further
  // down uses that to tell the two copies apart.
  d.Access.GameMessage.primeRecord();
  d.SAYSO.MESSAGE1 = "SEHR GUT!";
  ASSERT_EQ(d.Access.GameMessage.insert(), Status::Ok) << "the same comment may be stored twice";
  d.SAYSO.clear();
  d.SAYSO.MESSAGE1 = "sehr gut!";
  ASSERT_EQ(d.Access.GameMessage.fetch(d.SAYSO.MESSAGEKEY), Status::Ok);
  // Both records match "sehr gut!" because the key ignores case. Only the first stored one has
  // this second text, so among equal keys the fetch returns the earlier record.
  EXPECT_EQ(d.SAYSO.MESSAGE2.str(), QStringLiteral("Very good!"));
  d.Relate.GameMessage.Close();
  EXPECT_TRUE(boxes.ids().empty());
}

// A settings file of the previous layout (version 47, without GAMC:Active) is converted when it
// is first opened: its rows keep every value and the file then reports version 48.  A file of
// the current version opens unchanged.
TEST_F(GameTables, SettingsFileOfVersion47IsConvertedOnFirstOpen) {
  // Works on a copy of the declaration, so the registered one keeps version 48 and its last field.
  tables::TableDecl old = GamesConfigDefaultsTable();
  old.version = 47;
  // Guards the pop_back below. If another field were added at the end, that one would be removed
  // instead and the file would no longer have the layout of version 47.
  ASSERT_EQ(old.fields.back().name, QStringLiteral("GAMC:Active"));
  old.fields.pop_back();
  // Completes the changed declaration and so has to run before the record buffer is built from it.
  // Without Active the record ends with GAMEEXE, at 2101 + 20 = 2121 bytes.
  old.finish();
  {
    tables::Record buffer(old);
    ErrorStatus status;
    // A manager of its own writes the old file, under the same name that the dictionary opens
    // later. The inner block ends its life, and that of its buffer, before the conversion starts.
    tables::FileManager file(old, buffer, status, [] { return QString::fromLatin1(SettingsFile); });
    file.open();
    struct Game {
      int number;
      const char* name;
      int flashSpeed;
      const char* howToPlay;
    } games[] = {{4, "Flash cards", 2, "Turn the card"}, {23, "Vocabulary test", 3, "Type the word"}};
    for (const Game& g : games) {
      // Gives every game the initial values first. The fields not set below keep them, such as
      // ANSWERMEDIUM with 8, and are checked after the conversion as well.
      file.primeRecord();
      // Fields are reached by name here, because the members of d.GAMC belong to the current
      // layout and not to this buffer.
      buffer.field("GAMC:GAMENUMBER") = g.number;
      buffer.field("GAMC:GAMENAME") = g.name;
      buffer.field("GAMC:FLASHSPEED") = g.flashSpeed;
      // The reply level, the words and the language are required by the rules; without them
      // insert() would refuse the game.
      buffer.field("GAMC:ANSWERSPEED") = 1;
      buffer.field("GAMC:WORDSINSESSION") = 12;
      buffer.field("GAMC:USELANGUAGEMESSAGES") = "L";
      // These values differ from the primed ones, "0" instead of "1" and 15 instead of 10, so the
      // later checks can tell a kept value from a freshly primed one.
      buffer.field("GAMC:SOUNDSWITCH") = "0";
      buffer.field("GAMC:FLASHSLOW") = 15;
      buffer.field("GAMC:TRIGGERACTIONP2") = 12.34;
      buffer.field("GAMC:HowToPlay2") = g.howToPlay;
      ASSERT_EQ(file.insert(), Status::Ok);
    }
    file.close();
  }
  // Shows that the file on disk really is of the old version. Otherwise the open below would have
  // nothing to convert and the test would prove nothing.
  ASSERT_EQ(test::storedVersion(settingsPath()), 47);

  // The conversion happens inside this open; no separate call asks for it. Both games must still
  // be there, and the fetch by number shows that the key works on the converted file.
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
  // Compared as text, so the two decimal places are checked exactly and not through a binary
  // floating point value.
  EXPECT_EQ(d.GAMC.TRIGGERACTIONP2.toDecimal().toString(), QStringLiteral("12.34"));
  EXPECT_EQ(d.GAMC.HowToPlay2.str(), QStringLiteral("Type the word"));
  EXPECT_EQ(d.GAMC.Active.toInt(), 0) << "the new field reads as zero";
  // Writes a value other than zero, so that the later read can tell a stored field from one that
  // merely reads as zero.
  d.GAMC.Active = 1;
  ASSERT_EQ(d.Access.GamesConfigDefaults.update(), Status::Ok) << "the converted file takes the new field";
  d.Relate.GamesConfigDefaults.Close();
  EXPECT_EQ(test::storedVersion(settingsPath()), 48);

  // Taken after the close, so it includes the update of game 23 and is the state that the second
  // open must leave alone.
  const QByteArray converted = contentsOf(settingsPath());
  // A second context has its own dictionary and record buffers, so what it reads comes from the
  // file and not from values left in d.GAMC.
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
  EXPECT_EQ(test::storedVersion(settingsPath()), 48);
  // Compares every byte, since a needless second conversion could leave the version and the values
  // the same and still rewrite the file.
  EXPECT_EQ(contentsOf(settingsPath()), converted) << "a file of the registered version is opened unchanged";
  EXPECT_TRUE(boxes.ids().empty());
}

}  // namespace
