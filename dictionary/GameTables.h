// The settings of the word games and timed exercises (GamesConfigDefaults, one record per game
// number) and the comments the games show after an answer (GameMessage, eight languages).
//
// What must stay true: every declared field keeps its type and its offset in the record image
// (2122 and 509 bytes), used or not.  GAMC:SOUNDSWITCH is text ("1" or "0"), not a number.
// The list rules compare the exact clipped value, so a lower-case option letter fails.
#pragma once

#include "TableMacros.h"

namespace lexo::dictionary {

using namespace ::lexo::tables::type;

// clang-format off
#define LEXO_GAMESCONFIGDEFAULTS_LAYOUT(FIELD, MEMO) \
  FIELD(GAMENUMBER,               "GAMC:GAMENUMBER",               BYTE, 1) \
  FIELD(LASTUPDATE,               "GAMC:LASTUPDATE",               LONG, 1) \
  FIELD(PREVIOUSUPDATE,           "GAMC:PREVIOUSUPDATE",           LONG, 1) \
  FIELD(GAMENAME,                 "GAMC:GAMENAME",                 STRING(20), 1) \
  FIELD(QUICKFIRE,                "GAMC:QUICKFIRE",                BYTE, 1) \
  FIELD(RAPIDFIRE,                "GAMC:RAPIDFIRE",                BYTE, 1) \
  FIELD(FIREOPTION,               "GAMC:FIREOPTION",               STRING(1), 1) \
  FIELD(QUICKFIRECORRECTADD,      "GAMC:QUICKFIRECORRECTADD",      BYTE, 1) \
  FIELD(RAPIDFIRECORRECTADD,      "GAMC:RAPIDFIRECORRECTADD",      BYTE, 1) \
  FIELD(QUICKFIREBONUSADD,        "GAMC:QUICKFIREBONUSADD",        BYTE, 1) \
  FIELD(RAPIDFIREBONUSADD,        "GAMC:RAPIDFIREBONUSADD",        BYTE, 1) \
  FIELD(QUICKFIREBONUSMULTIPLY,   "GAMC:QUICKFIREBONUSMULTIPLY",   BYTE, 1) \
  FIELD(RAPIDFIREBONUSMULTIPLY,   "GAMC:RAPIDFIREBONUSMULTIPLY",   BYTE, 1) \
  FIELD(QUICKFIRECORRECTMULTIPLY, "GAMC:QUICKFIRECORRECTMULTIPLY", BYTE, 1) \
  FIELD(RAPIDFIRECORRECTMULTIPLY, "GAMC:RAPIDFIRECORRECTMULTIPLY", BYTE, 1) \
  FIELD(NONEGATIVEBONUS,          "GAMC:NONEGATIVEBONUS",          BYTE, 1) \
  FIELD(REPEATWRONGNOPOINT,       "GAMC:REPEATWRONGNOPOINT",       BYTE, 1) \
  FIELD(REPEATWRONGNOBONUS,       "GAMC:REPEATWRONGNOBONUS",       BYTE, 1) \
  FIELD(WORDSINSESSION,           "GAMC:WORDSINSESSION",           SHORT, 1) \
  FIELD(SOUNDSWITCH,              "GAMC:SOUNDSWITCH",              STRING(20), 1) \
  FIELD(TIMETICKER,               "GAMC:TIMETICKER",               BYTE, 1) \
  FIELD(LexoSwitch,               "GAMC:LexoSwitch",               BYTE, 1) \
  FIELD(CORRECTANSWER,            "GAMC:CORRECTANSWER",            BYTE, 1) \
  FIELD(FULLSCOREBONUS,           "GAMC:FULLSCOREBONUS",           SHORT, 1) \
  FIELD(FULLSCOREMULTIPLYPOINTS,  "GAMC:FULLSCOREMULTIPLYPOINTS",  BYTE, 1) \
  FIELD(FULLSCOREMULTIPLYBONUS,   "GAMC:FULLSCOREMULTIPLYBONUS",   BYTE, 1) \
  FIELD(SUPERBONUS,               "GAMC:SUPERBONUS",               BYTE, 1) \
  FIELD(SUPERINCREASEFLASH,       "GAMC:SUPERINCREASEFLASH",       BYTE, 1) \
  FIELD(ANSWERSPEED,              "GAMC:ANSWERSPEED",              BYTE, 1) \
  FIELD(ANSWERSLOW,               "GAMC:ANSWERSLOW",               BYTE, 1) \
  FIELD(ANSWERMEDIUM,             "GAMC:ANSWERMEDIUM",             BYTE, 1) \
  FIELD(ANSWERFAST,               "GAMC:ANSWERFAST",               BYTE, 1) \
  FIELD(ANSWERVERYFAST,           "GAMC:ANSWERVERYFAST",           BYTE, 1) \
  FIELD(ANSWERLIGHTNING,          "GAMC:ANSWERLIGHTNING",          BYTE, 1) \
  FIELD(REFLASHSLOW,              "GAMC:REFLASHSLOW",              BYTE, 1) \
  FIELD(REFLASHMEDIUM,            "GAMC:REFLASHMEDIUM",            BYTE, 1) \
  FIELD(REFLASHFAST,              "GAMC:REFLASHFAST",              BYTE, 1) \
  FIELD(REFLASHVERYFAST,          "GAMC:REFLASHVERYFAST",          BYTE, 1) \
  FIELD(REFLASHLIGHTNING,         "GAMC:REFLASHLIGHTNING",         BYTE, 1) \
  FIELD(POINTSSLOWQ,              "GAMC:POINTSSLOWQ",              BYTE, 1) \
  FIELD(POINTSMEDIUMQ,            "GAMC:POINTSMEDIUMQ",            BYTE, 1) \
  FIELD(POINTSFASTQ,              "GAMC:POINTSFASTQ",              BYTE, 1) \
  FIELD(POINTSVERYFASTQ,          "GAMC:POINTSVERYFASTQ",          BYTE, 1) \
  FIELD(POINTSLIGHTNINGQ,         "GAMC:POINTSLIGHTNINGQ",         BYTE, 1) \
  FIELD(PENALTYSLOWQ,             "GAMC:PENALTYSLOWQ",             BYTE, 1) \
  FIELD(PENALTYMEDIUMQ,           "GAMC:PENALTYMEDIUMQ",           BYTE, 1) \
  FIELD(PENALTYFASTQ,             "GAMC:PENALTYFASTQ",             BYTE, 1) \
  FIELD(PENALTYVERYFASTQ,         "GAMC:PENALTYVERYFASTQ",         BYTE, 1) \
  FIELD(PENALTYLIGHTNINGQ,        "GAMC:PENALTYLIGHTNINGQ",        BYTE, 1) \
  FIELD(FLASHSPEED,               "GAMC:FLASHSPEED",               BYTE, 1) \
  FIELD(FLASHSLOW,                "GAMC:FLASHSLOW",                BYTE, 1) \
  FIELD(FLASHMEDIUM,              "GAMC:FLASHMEDIUM",              BYTE, 1) \
  FIELD(FLASHFAST,                "GAMC:FLASHFAST",                BYTE, 1) \
  FIELD(FLASHVERYFAST,            "GAMC:FLASHVERYFAST",            BYTE, 1) \
  FIELD(FLASHLIGHTNING,           "GAMC:FLASHLIGHTNING",           BYTE, 1) \
  FIELD(DOUBLEFLASHPHRASES,       "GAMC:DOUBLEFLASHPHRASES",       BYTE, 1) \
  FIELD(TRIPLEFLASH,              "GAMC:TRIPLEFLASH",              BYTE, 1) \
  FIELD(POINTSSLOW,               "GAMC:POINTSSLOW",               BYTE, 1) \
  FIELD(POINTSMEDIUM,             "GAMC:POINTSMEDIUM",             BYTE, 1) \
  FIELD(POINTSFAST,               "GAMC:POINTSFAST",               BYTE, 1) \
  FIELD(POINTSVERYFAST,           "GAMC:POINTSVERYFAST",           BYTE, 1) \
  FIELD(POINTSLIGHTNING,          "GAMC:POINTSLIGHTNING",          BYTE, 1) \
  FIELD(LOSEBONUSREFLASH,         "GAMC:LOSEBONUSREFLASH",         BYTE, 1) \
  FIELD(COMMENTSWITCH,            "GAMC:COMMENTSWITCH",            BYTE, 1) \
  FIELD(SAVEWRONGWORDSS,          "GAMC:SAVEWRONGWORDSS",          BYTE, 1) \
  FIELD(SAVEWRONGWORDST,          "GAMC:SAVEWRONGWORDST",          BYTE, 1) \
  FIELD(KEEPRECORD,               "GAMC:KEEPRECORD",               BYTE, 1) \
  FIELD(USELANGUAGEMESSAGES,      "GAMC:USELANGUAGEMESSAGES",      STRING(1), 1) \
  FIELD(SPECIALLIST1,             "GAMC:SPECIALLIST1",             STRING(50), 1) \
  FIELD(SPECIALLIST2,             "GAMC:SPECIALLIST2",             STRING(50), 1) \
  FIELD(SPECIALLIST3,             "GAMC:SPECIALLIST3",             STRING(50), 1) \
  FIELD(SPECIALLIST4,             "GAMC:SPECIALLIST4",             STRING(50), 1) \
  FIELD(SPECIALLIST5,             "GAMC:SPECIALLIST5",             STRING(50), 1) \
  FIELD(SPECIALLIST6,             "GAMC:SPECIALLIST6",             STRING(50), 1) \
  FIELD(SPECIALLIST7,             "GAMC:SPECIALLIST7",             STRING(50), 1) \
  FIELD(SPECIALLIST8,             "GAMC:SPECIALLIST8",             STRING(50), 1) \
  FIELD(TRIGGERACTION1,           "GAMC:TRIGGERACTION1",           BYTE, 1) \
  FIELD(TRIGGERACTION2,           "GAMC:TRIGGERACTION2",           BYTE, 1) \
  FIELD(TRIGGERACTION3,           "GAMC:TRIGGERACTION3",           BYTE, 1) \
  FIELD(TRIGGERACTION4,           "GAMC:TRIGGERACTION4",           BYTE, 1) \
  FIELD(TRIGGERACTION5,           "GAMC:TRIGGERACTION5",           BYTE, 1) \
  FIELD(TRIGGERACTIONP1,          "GAMC:TRIGGERACTIONP1",          DECIMAL(7, 2), 1) \
  FIELD(TRIGGERACTIONP2,          "GAMC:TRIGGERACTIONP2",          DECIMAL(7, 2), 1) \
  FIELD(TRIGGERACTIONP3,          "GAMC:TRIGGERACTIONP3",          DECIMAL(7, 2), 1) \
  FIELD(TRIGGERACTIONP4,          "GAMC:TRIGGERACTIONP4",          DECIMAL(7, 2), 1) \
  FIELD(TRIGGERACTIONP5,          "GAMC:TRIGGERACTIONP5",          DECIMAL(7, 2), 1) \
  FIELD(TRIGGERSAY1,              "GAMC:TRIGGERSAY1",              STRING(40), 1) \
  FIELD(TRIGGERSAY2,              "GAMC:TRIGGERSAY2",              STRING(40), 1) \
  FIELD(TRIGGERSAY3,              "GAMC:TRIGGERSAY3",              STRING(40), 1) \
  FIELD(TRIGGERSAY4,              "GAMC:TRIGGERSAY4",              STRING(40), 1) \
  FIELD(TRIGGERSAY5,              "GAMC:TRIGGERSAY5",              STRING(40), 1) \
  FIELD(TRIGGERFINAL,             "GAMC:TRIGGERFINAL",             BYTE, 1) \
  FIELD(SPIKERANDOMNO,            "GAMC:SPIKERANDOMNO",            BYTE, 1) \
  FIELD(SPIKERANDOMFREQUENCY,     "GAMC:SPIKERANDOMFREQUENCY",     BYTE, 1) \
  FIELD(SOUND,                    "GAMC:SOUND",                    STRING(34), 1) \
  FIELD(SPEED1,                   "GAMC:SPEED1",                   SHORT, 1) \
  FIELD(SPEED2,                   "GAMC:SPEED2",                   SHORT, 1) \
  FIELD(SPEED3,                   "GAMC:SPEED3",                   SHORT, 1) \
  FIELD(SPEED4,                   "GAMC:SPEED4",                   SHORT, 1) \
  FIELD(SPEED5,                   "GAMC:SPEED5",                   SHORT, 1) \
  FIELD(SPEED6,                   "GAMC:SPEED6",                   SHORT, 1) \
  FIELD(SPEED7,                   "GAMC:SPEED7",                   SHORT, 1) \
  FIELD(SPEED8,                   "GAMC:SPEED8",                   SHORT, 1) \
  FIELD(SPEED9,                   "GAMC:SPEED9",                   SHORT, 1) \
  FIELD(SPEED10,                  "GAMC:SPEED10",                  SHORT, 1) \
  FIELD(SPEEDITEM1,               "GAMC:SPEEDITEM1",               STRING(20), 1) \
  FIELD(SPEEDITEM2,               "GAMC:SPEEDITEM2",               STRING(20), 1) \
  FIELD(SPEEDITEM3,               "GAMC:SPEEDITEM3",               STRING(20), 1) \
  FIELD(SPEEDITEM4,               "GAMC:SPEEDITEM4",               STRING(20), 1) \
  FIELD(SPEEDITEM5,               "GAMC:SPEEDITEM5",               STRING(20), 1) \
  FIELD(SPEEDITEM6,               "GAMC:SPEEDITEM6",               STRING(20), 1) \
  FIELD(SPEEDITEM7,               "GAMC:SPEEDITEM7",               STRING(20), 1) \
  FIELD(SPEEDITEM8,               "GAMC:SPEEDITEM8",               STRING(20), 1) \
  FIELD(SPEEDITEM9,               "GAMC:SPEEDITEM9",               STRING(20), 1) \
  FIELD(SPEEDITEM10,              "GAMC:SPEEDITEM10",              STRING(20), 1) \
  FIELD(MAXOBJECTS1,              "GAMC:MAXOBJECTS1",              BYTE, 1) \
  FIELD(MAXOBJECTS2,              "GAMC:MAXOBJECTS2",              BYTE, 1) \
  FIELD(MAXOBJECTS3,              "GAMC:MAXOBJECTS3",              BYTE, 1) \
  FIELD(MAXOBJECTS4,              "GAMC:MAXOBJECTS4",              BYTE, 1) \
  FIELD(MAXOBJECTS5,              "GAMC:MAXOBJECTS5",              BYTE, 1) \
  FIELD(MAXOBJECTS6,              "GAMC:MAXOBJECTS6",              BYTE, 1) \
  FIELD(MAXOBJECTS7,              "GAMC:MAXOBJECTS7",              BYTE, 1) \
  FIELD(MAXOBJECTS8,              "GAMC:MAXOBJECTS8",              BYTE, 1) \
  FIELD(MAXOBJECTS9,              "GAMC:MAXOBJECTS9",              BYTE, 1) \
  FIELD(MAXOBJECTS10,             "GAMC:MAXOBJECTS10",             BYTE, 1) \
  FIELD(OBJECTNAME1,              "GAMC:OBJECTNAME1",              STRING(20), 1) \
  FIELD(OBJECTNAME2,              "GAMC:OBJECTNAME2",              STRING(20), 1) \
  FIELD(OBJECTNAME3,              "GAMC:OBJECTNAME3",              STRING(20), 1) \
  FIELD(OBJECTNAME4,              "GAMC:OBJECTNAME4",              STRING(20), 1) \
  FIELD(OBJECTNAME5,              "GAMC:OBJECTNAME5",              STRING(20), 1) \
  FIELD(OBJECTNAME6,              "GAMC:OBJECTNAME6",              STRING(20), 1) \
  FIELD(OBJECTNAME7,              "GAMC:OBJECTNAME7",              STRING(20), 1) \
  FIELD(OBJECTNAME8,              "GAMC:OBJECTNAME8",              STRING(20), 1) \
  FIELD(OBJECTNAME9,              "GAMC:OBJECTNAME9",              STRING(20), 1) \
  FIELD(OBJECTNAME10,             "GAMC:OBJECTNAME10",             STRING(20), 1) \
  FIELD(SOUNDOBJECTOK1,           "GAMC:SOUNDOBJECTOK1",           STRING(34), 1) \
  FIELD(SOUNDOBJECTOK2,           "GAMC:SOUNDOBJECTOK2",           STRING(34), 1) \
  FIELD(SOUNDOBJECTOK3,           "GAMC:SOUNDOBJECTOK3",           STRING(34), 1) \
  FIELD(SOUNDOBJECTOK4,           "GAMC:SOUNDOBJECTOK4",           STRING(34), 1) \
  FIELD(SOUNDOBJECTOK5,           "GAMC:SOUNDOBJECTOK5",           STRING(34), 1) \
  FIELD(SOUNDOBJECTOK6,           "GAMC:SOUNDOBJECTOK6",           STRING(34), 1) \
  FIELD(SOUNDOBJECTOK7,           "GAMC:SOUNDOBJECTOK7",           STRING(34), 1) \
  FIELD(SOUNDOBJECTOK8,           "GAMC:SOUNDOBJECTOK8",           STRING(34), 1) \
  FIELD(SOUNDOBJECTOK9,           "GAMC:SOUNDOBJECTOK9",           STRING(34), 1) \
  FIELD(SOUNDOBJECTOK10,          "GAMC:SOUNDOBJECTOK10",          STRING(34), 1) \
  FIELD(SOUNDOBJECTNO1,           "GAMC:SOUNDOBJECTNO1",           STRING(34), 1) \
  FIELD(SOUNDOBJECTNO2,           "GAMC:SOUNDOBJECTNO2",           STRING(34), 1) \
  FIELD(SOUNDOBJECTNO3,           "GAMC:SOUNDOBJECTNO3",           STRING(34), 1) \
  FIELD(SOUNDOBJECTNO4,           "GAMC:SOUNDOBJECTNO4",           STRING(34), 1) \
  FIELD(SOUNDOBJECTNO5,           "GAMC:SOUNDOBJECTNO5",           STRING(34), 1) \
  FIELD(SOUNDOBJECTNO6,           "GAMC:SOUNDOBJECTNO6",           STRING(34), 1) \
  FIELD(SOUNDOBJECTNO7,           "GAMC:SOUNDOBJECTNO7",           STRING(34), 1) \
  FIELD(SOUNDOBJECTNO8,           "GAMC:SOUNDOBJECTNO8",           STRING(34), 1) \
  FIELD(SOUNDOBJECTNO9,           "GAMC:SOUNDOBJECTNO9",           STRING(34), 1) \
  FIELD(SOUNDOBJECTNO10,          "GAMC:SOUNDOBJECTNO10",          STRING(34), 1) \
  FIELD(OBJECTSPEED1,             "GAMC:OBJECTSPEED1",             SHORT, 1) \
  FIELD(OBJECTSPEED2,             "GAMC:OBJECTSPEED2",             SHORT, 1) \
  FIELD(OBJECTSPEED3,             "GAMC:OBJECTSPEED3",             SHORT, 1) \
  FIELD(OBJECTSPEED4,             "GAMC:OBJECTSPEED4",             SHORT, 1) \
  FIELD(OBJECTSPEED5,             "GAMC:OBJECTSPEED5",             SHORT, 1) \
  FIELD(OBJECTSPEED6,             "GAMC:OBJECTSPEED6",             SHORT, 1) \
  FIELD(OBJECTSPEED7,             "GAMC:OBJECTSPEED7",             SHORT, 1) \
  FIELD(OBJECTSPEED8,             "GAMC:OBJECTSPEED8",             SHORT, 1) \
  FIELD(OBJECTSPEED9,             "GAMC:OBJECTSPEED9",             SHORT, 1) \
  FIELD(OBJECTSPEED10,            "GAMC:OBJECTSPEED10",            SHORT, 1) \
  FIELD(GAMEBASIC,                "GAMC:GAMEBASIC",                BYTE, 1) \
  FIELD(GAMEMEDIUM,               "GAMC:GAMEMEDIUM",               BYTE, 1) \
  FIELD(GAMEADVANCED,             "GAMC:GAMEADVANCED",             BYTE, 1) \
  FIELD(GAMEICON,                 "GAMC:GAMEICON",                 CSTRING(40), 1) \
  FIELD(RUNNER,                   "GAMC:RUNNER",                   CSTRING(100), 1) \
  FIELD(HIGHSCORENAME,            "GAMC:HIGHSCORENAME",            STRING(20), 1) \
  FIELD(HIGHSCORE,                "GAMC:HIGHSCORE",                SHORT, 1) \
  FIELD(HIGHSCOREDATE,            "GAMC:HIGHSCOREDATE",            LONG, 1) \
  FIELD(HIGHSCORENAMEOLD,         "GAMC:HIGHSCORENAMEOLD",         STRING(20), 1) \
  FIELD(HIGHSCOREOLD,             "GAMC:HIGHSCOREOLD",             SHORT, 1) \
  FIELD(HIGHSCOREDATEOLD,         "GAMC:HIGHSCOREDATEOLD",         LONG, 1) \
  FIELD(GAMEEXE,                  "GAMC:GAMEEXE",                  CSTRING(20), 1) \
  FIELD(Active,                   "GAMC:Active",                   BYTE, 1) \
  MEMO(AboutGame,                 "GAMC:AboutGame",                1000) \
  MEMO(HowToPlay1,                "GAMC:HowToPlay1",               500) \
  MEMO(HowToPlay2,                "GAMC:HowToPlay2",               500) \
  MEMO(HowToPlay3,                "GAMC:HowToPlay3",               500) \
  MEMO(HowToPlay4,                "GAMC:HowToPlay4",               500) \
  MEMO(HowToPlay5,                "GAMC:HowToPlay5",               500) \
  MEMO(HowToPlay6,                "GAMC:HowToPlay6",               500) \
  MEMO(HowToPlay7,                "GAMC:HowToPlay7",               500) \
  MEMO(HowToPlay8,                "GAMC:HowToPlay8",               500) \
  MEMO(HowToPlayComprehensive1,   "GAMC:HowToPlayComprehensive1",  5000) \
  MEMO(HowToPlayComprehensive2,   "GAMC:HowToPlayComprehensive2",  5000) \
  MEMO(HowToPlayComprehensive3,   "GAMC:HowToPlayComprehensive3",  5000) \
  MEMO(HowToPlayComprehensive4,   "GAMC:HowToPlayComprehensive4",  5000) \
  MEMO(HowToPlayComprehensive5,   "GAMC:HowToPlayComprehensive5",  5000) \
  MEMO(HowToPlayComprehensive6,   "GAMC:HowToPlayComprehensive6",  5000) \
  MEMO(HowToPlayComprehensive7,   "GAMC:HowToPlayComprehensive7",  5000) \
  MEMO(HowToPlayComprehensive8,   "GAMC:HowToPlayComprehensive8",  5000) \
  MEMO(Research1,                 "GAMC:Research1",                1000) \
  MEMO(Research2,                 "GAMC:Research2",                1000) \
  MEMO(Research3,                 "GAMC:Research3",                1000) \
  MEMO(Research4,                 "GAMC:Research4",                1000) \
  MEMO(Research5,                 "GAMC:Research5",                1000) \
  MEMO(Research6,                 "GAMC:Research6",                1000) \
  MEMO(Research7,                 "GAMC:Research7",                1000) \
  MEMO(Research8,                 "GAMC:Research8",                1000)

// The strings must match the key names in GamesConfigDefaultsTable(), where the columns and
// options are set. GAMC:GAMENOKEY is the primary key: unique, numbered automatically and built on
// GAMC:GAMENUMBER, a BYTE, so the table can tell apart at most the 256 values from 0 to 255.
// GAMC:GAMENAMEKEY is built on the 20-character game name and allows duplicates, so a lookup by
// name may find more than one game. Use the number key where exactly one settings record is
// wanted.
#define LEXO_GAMESCONFIGDEFAULTS_KEYS(KEY) \
  KEY(GAMENOKEY,   "GAMC:GAMENOKEY") \
  KEY(GAMENAMEKEY, "GAMC:GAMENAMEKEY")

// The eight messages fill the first 400 bytes, so message n starts at (n - 1) * 50;
// SAYSO:MESSAGE3, for example, starts at 100. Four flags follow at 400 to 403, then SAYSO:IMAGE at
// 404, SAYSO:ACTIONSOUND at 454, SAYSO:ACTIVE at 504 and SAYSO:LASTUPDATE at 505, which ends the
// image at 509. The LONG lies at an odd offset, so the fields are packed and no alignment gap may
// be added. Swapping two fields of equal size keeps the total at 509 but makes stored records read
// wrongly, so a check of the size alone does not protect the order.
#define LEXO_GAMEMESSAGE_LAYOUT(FIELD, MEMO) \
  FIELD(MESSAGE1,    "SAYSO:MESSAGE1",    STRING(50), 1) \
  FIELD(MESSAGE2,    "SAYSO:MESSAGE2",    STRING(50), 1) \
  FIELD(MESSAGE3,    "SAYSO:MESSAGE3",    STRING(50), 1) \
  FIELD(MESSAGE4,    "SAYSO:MESSAGE4",    STRING(50), 1) \
  FIELD(MESSAGE5,    "SAYSO:MESSAGE5",    STRING(50), 1) \
  FIELD(MESSAGE6,    "SAYSO:MESSAGE6",    STRING(50), 1) \
  FIELD(MESSAGE7,    "SAYSO:MESSAGE7",    STRING(50), 1) \
  FIELD(MESSAGE8,    "SAYSO:MESSAGE8",    STRING(50), 1) \
  FIELD(POSITIVE,    "SAYSO:POSITIVE",    BYTE, 1) \
  FIELD(NEGATIVE,    "SAYSO:NEGATIVE",    BYTE, 1) \
  FIELD(PLUSPLUS,    "SAYSO:PLUSPLUS",    BYTE, 1) \
  FIELD(NEUTRAL,     "SAYSO:NEUTRAL",     BYTE, 1) \
  FIELD(IMAGE,       "SAYSO:IMAGE",       CSTRING(50), 1) \
  FIELD(ACTIONSOUND, "SAYSO:ACTIONSOUND", CSTRING(50), 1) \
  FIELD(ACTIVE,      "SAYSO:ACTIVE",      BYTE, 1) \
  FIELD(LASTUPDATE,  "SAYSO:LASTUPDATE",  LONG, 1)

// The table has a single key, on SAYSO:MESSAGE1. Messages 2 to 8 and the flags have none, so
// picking comments by another language or by SAYSO:POSITIVE means reading through the records and
// testing the fields. The string must stay equal to the key name in GameMessageTable().
#define LEXO_GAMEMESSAGE_KEYS(KEY) \
  KEY(MESSAGEKEY, "SAYSO:MESSAGEKEY")
// clang-format on

const tables::TableDecl& GamesConfigDefaultsTable();
// Returns the shared declaration that the first call builds; callers only read it and do not own
// it. It holds 16 fields, one key and six initial values, with no memos and no rules, so code that
// stores a comment has to make sure itself that the flags make sense together.
const tables::TableDecl& GameMessageTable();

// The tables of this group for the dictionary: T(label, prefix, RecordType, declFunction).
#define LEXO_GAME_TABLES(T) \
  T(GamesConfigDefaults, GAMC,  GamesConfigDefaultsRecord, GamesConfigDefaultsTable) \
  T(GameMessage,         SAYSO, GameMessageRecord,         GameMessageTable)

// The record type and GamesConfigDefaultsTable() take their fields from one layout, so the two
// agree on order and type. The 2122 bytes cover the fields only; the 25 memos are not counted in
// them. In that sum each DECIMAL(7, 2) takes 4 bytes, so GAMC:TRIGGERACTIONP1 to
// GAMC:TRIGGERACTIONP5 run from offset 519 to 538 and GAMC:TRIGGERSAY1 starts at 539. A field
// inserted or resized anywhere moves the fields behind it, so unused ones have to keep their
// place. The names here must agree with the rows of LEXO_GAME_TABLES.
LEXO_RECORD(GamesConfigDefaultsRecord, GamesConfigDefaultsTable, LEXO_GAMESCONFIGDEFAULTS_LAYOUT, LEXO_GAMESCONFIGDEFAULTS_KEYS)
LEXO_RECORD(GameMessageRecord, GameMessageTable, LEXO_GAMEMESSAGE_LAYOUT, LEXO_GAMEMESSAGE_KEYS)

}  // namespace lexo::dictionary
