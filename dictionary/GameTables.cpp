// The declarations of the game settings and game comment tables: labels, versions, name
// globals, keys, initial values in the order they are applied, and the settings' 31 rules.
#include "GameTables.h"

#include <QDate>

namespace lexo::dictionary {

using tables::KeyDecl;
using tables::RuleDecl;
using tables::RuleKind;
using tables::TableDecl;

namespace {
// The speed levels in their order: slow, medium, fast, very fast, lightning.
constexpr const char* Levels[] = {"SLOW", "MEDIUM", "FAST", "VERYFAST", "LIGHTNING"};

// A rule's field number is the field's own (the settings' memos are counted after every field of
// the record, so they shift no rule); finish() rejects an unknown field.
RuleDecl rangeRule(const TableDecl& t, const QString& field, int low, int high, const char* fieldText) {
  // The field number is looked up in t, so t.fields must be filled before a rule is made. The rule
  // text is built from the same bounds that are checked, so the two cannot drift apart: 1 and 50
  // give "1 .. 50". The bounds are converted explicitly because brace initialisation rejects a
  // narrowing conversion from a non-constant int to double.
  return RuleDecl{.fieldNumber = t.fieldNumberOf(field), .field = field, .kind = RuleKind::Range, .low = double(low),
                  .high = double(high), .fieldText = QString::fromUtf8(fieldText),
                  .ruleText = QStringLiteral("%1 .. %2").arg(low).arg(high)};
}

// The accepted values and the text shown for them are separate arguments, and nothing compares
// them. In the list each value stands between ] and [, so "]S[]Q[]R[" accepts S, Q or R, and
// ruleText must name the choices in the same order.
RuleDecl listRule(const TableDecl& t, const QString& field, const char* list, const char* fieldText,
                  const char* ruleText) {
  return RuleDecl{.fieldNumber = t.fieldNumberOf(field), .field = field, .kind = RuleKind::List,
                  .list = QString::fromUtf8(list), .fieldText = QString::fromUtf8(fieldText),
                  .ruleText = QString::fromUtf8(ruleText)};
}
}  // namespace

// Built once on the first call and shared afterwards. Inside the lambda the order matters: the
// fields come first because the rules look up their numbers, the initial values are assigned
// before more are appended, and finish() closes the declaration.
const TableDecl& GamesConfigDefaultsTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("GamesConfigDefaults");
    t.version = 48;
    t.fileNameGlobal = QStringLiteral("GLO:F_GamesConfigDefaults");
    t.fields = LEXO_FIELDS_OF(LEXO_GAMESCONFIGDEFAULTS_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_GAMESCONFIGDEFAULTS_LAYOUT);
    // clang-format off
    t.keys = {
        KeyDecl{.name = "GAMC:GAMENOKEY", .components = {{"GAMC:GAMENUMBER"}},
                .unique = true, .nocase = true, .optional = true, .primary = true, .autoNumber = true,
                .description = "by Game Number"},
        KeyDecl{.name = "GAMC:GAMENAMEKEY", .components = {{"GAMC:GAMENAME"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Game Name"},
    };
    // clang-format on

    auto perLevel = [&t](const char* stem, const char* suffix, std::initializer_list<int> values) {
      // The counter starts again at 0 for each call, so the position of a value decides its level.
      // Levels has five names and the loop does not check the count, so a call may pass at most
      // five values.
      int level = 0;
      for (int value : values) {
        // The stem, the level and the suffix are joined into the field label. For "POINTS" with
        // "Q" the third value goes to GAMC:POINTSFASTQ; with an empty suffix it goes to
        // GAMC:POINTSFAST, which is a different field.
        const QString name = QStringLiteral("GAMC:%1%2%3").arg(QLatin1String(stem), QLatin1String(Levels[level++]),
                                                              QLatin1String(suffix));
        t.initialValues.push_back({name, value});
      }
    };
    // This replaces the list, so it must run before the first perLevel call, which appends to it.
    // GAMC:FIREOPTION starts as "S" and GAMC:CORRECTANSWER as 10, and both pass their rules below.
    // Some fields in between, such as GAMC:QUICKFIRECORRECTADD and GAMC:FULLSCOREBONUS, get no
    // entry.
    t.initialValues = {{"GAMC:QUICKFIRE", 0},
                       {"GAMC:RAPIDFIRE", 0},
                       {"GAMC:FIREOPTION", QStringLiteral("S")},
                       {"GAMC:QUICKFIREBONUSMULTIPLY", 1},
                       {"GAMC:RAPIDFIREBONUSMULTIPLY", 1},
                       {"GAMC:QUICKFIRECORRECTMULTIPLY", 1},
                       {"GAMC:RAPIDFIRECORRECTMULTIPLY", 1},
                       {"GAMC:NONEGATIVEBONUS", 0},
                       {"GAMC:REPEATWRONGNOPOINT", 0},
                       {"GAMC:REPEATWRONGNOBONUS", 1},
                       {"GAMC:SOUNDSWITCH", QStringLiteral("1")},
                       {"GAMC:TIMETICKER", 1},
                       {"GAMC:LexoSwitch", 1},
                       {"GAMC:CORRECTANSWER", 10},
                       {"GAMC:FULLSCOREMULTIPLYPOINTS", 2},
                       {"GAMC:FULLSCOREMULTIPLYBONUS", 1}};
    // The answer values fall as the level gets faster, from 10 at SLOW to 2 at LIGHTNING. The
    // calls from here on follow the order of the fields in the layout.
    perLevel("ANSWER", "", {10, 8, 6, 4, 2});
    // Only MEDIUM and FAST get a 1; SLOW, VERYFAST and LIGHTNING get 0.
    perLevel("REFLASH", "", {0, 1, 1, 0, 0});
    perLevel("POINTS", "Q", {1, 2, 3, 4, 5});
    perLevel("PENALTY", "Q", {1, 2, 3, 5, 5});  // 5 at very fast too, as the course files hold it
    perLevel("FLASH", "", {10, 8, 6, 4, 2});
    // These two flags lie between the FLASH fields and the plain POINTS fields in the layout, so
    // they are appended between those two calls.
    t.initialValues.push_back({"GAMC:DOUBLEFLASHPHRASES", 0});
    t.initialValues.push_back({"GAMC:TRIPLEFLASH", 0});
    // The values equal those of the Q set above but fill the five fields without the suffix, so a
    // change to one set does not carry over to the other.
    perLevel("POINTS", "", {1, 2, 3, 4, 5});
    for (const char* flag :
         {"GAMC:LOSEBONUSREFLASH", "GAMC:COMMENTSWITCH", "GAMC:SAVEWRONGWORDSS", "GAMC:SAVEWRONGWORDST", "GAMC:KEEPRECORD"})
      t.initialValues.push_back({flag, 1});
    // GAMC:FLASHSPEED, GAMC:ANSWERSPEED, GAMC:WORDSINSESSION and GAMC:USELANGUAGEMESSAGES get
    // none: a primed record fails their rules until the settings are chosen.

    const char* speedNames = "'Slow','Medium','Fast','Very Fast','Lightning'";
    // From here to the last push_back the rules are added in the order of the fields. The 31 rules
    // are 4 lists and 27 ranges, and five of the ranges come from each of the three loops over
    // Levels.
    t.rules.push_back(listRule(t, "GAMC:FIREOPTION", "]S[]Q[]R[", "Answer options Single / Quickfire / Rapidfire",
                               "'Single','Quickfire','Rapidfire'"));
    // This is the one range here that starts at 1, so a count of 0 fails. The others accept 0.
    t.rules.push_back(
        rangeRule(t, "GAMC:WORDSINSESSION", 1, 50, "Number of words in initial session before break option."));
    t.rules.push_back(
        rangeRule(t, "GAMC:CORRECTANSWER", 0, 100, "Points obtained for supplying correct answer - point per answer"));
    // The field is a BYTE, but the list holds its values as text. They pair with speedNames by
    // position: 1 is 'Slow' and 5 is 'Lightning'. A 0 is not in the list and fails.
    t.rules.push_back(listRule(t, "GAMC:ANSWERSPEED", "]1[]2[]3[]4[]5[", "Game  Answer Speed setting", speedNames));
    t.rules.push_back(rangeRule(t, "GAMC:ANSWERSLOW", 0, 100, "Speed for answering questions"));
    t.rules.push_back(rangeRule(t, "GAMC:ANSWERMEDIUM", 0, 100, "GAMC:AnswerMedium"));
    t.rules.push_back(rangeRule(t, "GAMC:ANSWERFAST", 0, 100, "GAMC:AnswerFast"));
    t.rules.push_back(rangeRule(t, "GAMC:ANSWERVERYFAST", 0, 100, "GAMC:AnswerVeryFast"));
    t.rules.push_back(rangeRule(t, "GAMC:ANSWERLIGHTNING", 0, 100, "GAMC:AnswerLightning"));
    // One rule is made for each level, from GAMC:POINTSSLOWQ to GAMC:POINTSLIGHTNINGQ, and all
    // five share one description. The names must exist in the layout, because the field number is
    // looked up by name.
    for (const char* level : Levels)
      t.rules.push_back(rangeRule(t, QStringLiteral("GAMC:POINTS%1Q").arg(QLatin1String(level)), 0, 100,
                                  "Bonus Points if answer correct at selected speed"));
    for (const char* level : Levels)
      t.rules.push_back(rangeRule(t, QStringLiteral("GAMC:PENALTY%1Q").arg(QLatin1String(level)), 0, 100,
                                  "Penalty points for wrong answer"));
    // The flash speed uses the same five codes and the same names as the answer speed, so a change
    // to the levels has to reach both lists, speedNames and Levels.
    t.rules.push_back(
        listRule(t, "GAMC:FLASHSPEED", "]1[]2[]3[]4[]5[", "Display Speed Setting i.e. flashcards", speedNames));
    t.rules.push_back(rangeRule(t, "GAMC:FLASHSLOW", 0, 100, "GAMC:FlashSlow"));
    t.rules.push_back(rangeRule(t, "GAMC:FLASHMEDIUM", 0, 100, "GAMC:FlashMedium"));
    t.rules.push_back(rangeRule(t, "GAMC:FLASHFAST", 0, 100, "GAMC:FlashFast"));
    t.rules.push_back(rangeRule(t, "GAMC:FLASHVERYFAST", 0, 100, "GAMC:FlashVeryFast"));
    t.rules.push_back(rangeRule(t, "GAMC:FLASHLIGHTNING", 0, 100, "GAMC:FlashLightning"));
    // The missing Q in the pattern is what separates these rules from the first loop: they cover
    // GAMC:POINTSSLOW to GAMC:POINTSLIGHTNING.
    for (const char* level : Levels)
      t.rules.push_back(rangeRule(t, QStringLiteral("GAMC:POINTS%1").arg(QLatin1String(level)), 0, 100,
                                  "Bonus Points obtained for correct answer in timeframe"));
    // Only H and L are accepted, so a blank value fails too.
    t.rules.push_back(listRule(t, "GAMC:USELANGUAGEMESSAGES", "]H[]L[", "Use messages from this language in gameplay",
                               "'Home','Learn'"));
    t.finish();
    return t;
  }();
  return decl;
}

// Also built once and shared. The layout has no memos, and no rules are declared, so the flags and
// messages are not limited by this declaration.
const TableDecl& GameMessageTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("GameMessage");
    t.version = 11;
    t.fileNameGlobal = QStringLiteral("GLO:F_GameMessage");
    t.fields = LEXO_FIELDS_OF(LEXO_GAMEMESSAGE_LAYOUT);
    // The key covers the first message only and allows duplicates, so two comments may have the
    // same text in MESSAGE1.
    t.keys = {
        KeyDecl{.name = "SAYSO:MESSAGEKEY", .components = {{"SAYSO:MESSAGE1"}}, .unique = false, .nocase = true,
                .optional = true, .description = "by Message"},
    };
    // A new comment starts as active and as both positive and negative. The last update is given
    // as a null QDate, meaning no date, although the layout holds the field as a LONG. The
    // messages, the image and the sound get no initial value.
    t.initialValues = {{"SAYSO:POSITIVE", 1}, {"SAYSO:NEGATIVE", 1}, {"SAYSO:PLUSPLUS", 0},
                       {"SAYSO:NEUTRAL", 0},  {"SAYSO:ACTIVE", 1},   {"SAYSO:LASTUPDATE", QDate()}};
    t.finish();
    return t;
  }();
  return decl;
}

}  // namespace lexo::dictionary
