// The lesson header table: one record per lesson with its titles, sub-titles and texts in the
// eight languages, its pictures, its authors and a block of test and flash-card settings.
//
// What must stay true: the layout lists the fields in stored record order and then the memos, so
// the computed offsets equal the stored record image of 5917 bytes.  The program reads headers by
// VOH:RefNO only and never writes them; the test and flash-card block is kept in the layout (with
// its initial values and rules) although nothing in the program reads it.
#pragma once

#include "TableMacros.h"

namespace lexo::dictionary {

using namespace ::lexo::tables::type;

// clang-format off
#define LEXO_SUBTHEME_LAYOUT(FIELD, MEMO) \
  FIELD(NUMBER,                    "VOH:NUMBER",                    SHORT, 1) \
  FIELD(THEMENO,                   "VOH:THEMENO",                   SHORT, 1) \
  FIELD(SUBTHEMESORTORDER,         "VOH:SUBTHEMESORTORDER",         BYTE, 1) \
  FIELD(SELECTED,                  "VOH:SELECTED",                  BYTE, 1) \
  FIELD(COMBINAME,                 "VOH:COMBINAME",                 CSTRING(120), 1) \
  FIELD(COMBISUBHEADER,            "VOH:COMBISUBHEADER",            CSTRING(120), 1) \
  FIELD(BOOKREFERENCESTORY,        "VOH:BOOKREFERENCESTORY",        STRING(30), 1) \
  FIELD(BOOKREFERENCEDIALOGUE,     "VOH:BOOKREFERENCEDIALOGUE",     STRING(30), 1) \
  FIELD(BOOKREFERENCEPICTURE,      "VOH:BOOKREFERENCEPICTURE",      STRING(30), 1) \
  FIELD(HEADERSTUSHOW1,            "VOH:HEADERSTUSHOW1",            CSTRING(40), 1) \
  FIELD(HEADERSTUSHOW2,            "VOH:HEADERSTUSHOW2",            CSTRING(40), 1) \
  FIELD(HEADERSTUSHOW3,            "VOH:HEADERSTUSHOW3",            CSTRING(40), 1) \
  FIELD(HEADERSTUSHOW4,            "VOH:HEADERSTUSHOW4",            CSTRING(40), 1) \
  FIELD(HEADERSTUSHOW5,            "VOH:HEADERSTUSHOW5",            CSTRING(40), 1) \
  FIELD(HEADERSTUSHOW6,            "VOH:HEADERSTUSHOW6",            CSTRING(40), 1) \
  FIELD(HEADERSTUSHOW7,            "VOH:HEADERSTUSHOW7",            CSTRING(40), 1) \
  FIELD(HEADERSTUSHOW8,            "VOH:HEADERSTUSHOW8",            CSTRING(40), 1) \
  FIELD(SUBHEADERSTUSHOW1,         "VOH:SUBHEADERSTUSHOW1",         CSTRING(30), 1) \
  FIELD(SUBHEADERSTUSHOW2,         "VOH:SUBHEADERSTUSHOW2",         CSTRING(30), 1) \
  FIELD(SUBHEADERSTUSHOW3,         "VOH:SUBHEADERSTUSHOW3",         CSTRING(30), 1) \
  FIELD(SUBHEADERSTUSHOW4,         "VOH:SUBHEADERSTUSHOW4",         CSTRING(30), 1) \
  FIELD(SUBHEADERSTUSHOW5,         "VOH:SUBHEADERSTUSHOW5",         CSTRING(30), 1) \
  FIELD(SUBHEADERSTUSHOW6,         "VOH:SUBHEADERSTUSHOW6",         CSTRING(30), 1) \
  FIELD(SUBHEADERSTUSHOW7,         "VOH:SUBHEADERSTUSHOW7",         CSTRING(30), 1) \
  FIELD(SUBHEADERSTUSHOW8,         "VOH:SUBHEADERSTUSHOW8",         CSTRING(30), 1) \
  FIELD(HOMEWORKTITLEA,            "VOH:HOMEWORKTITLEA",            STRING(80), 1) \
  FIELD(HOMEWORKTITLEB,            "VOH:HOMEWORKTITLEB",            STRING(80), 1) \
  FIELD(HOMEWORKTITLEC,            "VOH:HOMEWORKTITLEC",            STRING(80), 1) \
  FIELD(HOMEWORKTITLED,            "VOH:HOMEWORKTITLED",            STRING(80), 1) \
  FIELD(HOMEWORKTITLEE,            "VOH:HOMEWORKTITLEE",            STRING(80), 1) \
  FIELD(HOMEWORKTITLEF,            "VOH:HOMEWORKTITLEF",            STRING(80), 1) \
  FIELD(HOMEWORKTITLEG,            "VOH:HOMEWORKTITLEG",            STRING(80), 1) \
  FIELD(HOMEWORKTITLEH,            "VOH:HOMEWORKTITLEH",            STRING(80), 1) \
  FIELD(AUTHOR,                    "VOH:AUTHOR",                    STRING(80), 1) \
  FIELD(ARTIST,                    "VOH:ARTIST",                    STRING(80), 1) \
  FIELD(SOUNDS,                    "VOH:SOUNDS",                    STRING(80), 1) \
  FIELD(IMAGEMAIN,                 "VOH:IMAGEMAIN",                 CSTRING(100), 1) \
  FIELD(IMAGEDIRECT,               "VOH:IMAGEDIRECT",               CSTRING(20), 1) \
  FIELD(ImageDisplay,              "VOH:ImageDisplay",              STRING(1), 1) \
  FIELD(USEIMAGESTORYBOOK,         "VOH:USEIMAGESTORYBOOK",         BYTE, 1) \
  FIELD(USEIMAGEDIALOGUE,          "VOH:USEIMAGEDIALOGUE",          BYTE, 1) \
  FIELD(IMAGEPICTUREBOOK,          "VOH:IMAGEPICTUREBOOK",          CSTRING(100), 1) \
  FIELD(IMAGEPICTUREBOOKDIRECT,    "VOH:IMAGEPICTUREBOOKDIRECT",    CSTRING(20), 1) \
  FIELD(IMAGEPICTUREBOOKDISPLAY,   "VOH:IMAGEPICTUREBOOKDISPLAY",   STRING(1), 1) \
  FIELD(PICTURETITLEA,             "VOH:PICTURETITLEA",             STRING(80), 1) \
  FIELD(PICTURETITLEB,             "VOH:PICTURETITLEB",             STRING(80), 1) \
  FIELD(PICTURETITLEC,             "VOH:PICTURETITLEC",             STRING(80), 1) \
  FIELD(PICTURETITLED,             "VOH:PICTURETITLED",             STRING(80), 1) \
  FIELD(PICTURETITLEE,             "VOH:PICTURETITLEE",             STRING(80), 1) \
  FIELD(PICTURETITLEF,             "VOH:PICTURETITLEF",             STRING(80), 1) \
  FIELD(PICTURETITLEG,             "VOH:PICTURETITLEG",             STRING(80), 1) \
  FIELD(PICTURETITLEH,             "VOH:PICTURETITLEH",             STRING(80), 1) \
  FIELD(PICTUREBOOKCOMPINSTA,      "VOH:PICTUREBOOKCOMPINSTA",      STRING(40), 1) \
  FIELD(PICTUREBOOKPICINSTA,       "VOH:PICTUREBOOKPICINSTA",       STRING(40), 1) \
  FIELD(PICTUREBOOKCOMPINSTB,      "VOH:PICTUREBOOKCOMPINSTB",      STRING(40), 1) \
  FIELD(PICTUREBOOKPICINSTB,       "VOH:PICTUREBOOKPICINSTB",       STRING(40), 1) \
  FIELD(PICTUREBOOKCOMPINSTC,      "VOH:PICTUREBOOKCOMPINSTC",      STRING(40), 1) \
  FIELD(PICTUREBOOKPICINSTC,       "VOH:PICTUREBOOKPICINSTC",       STRING(40), 1) \
  FIELD(PICTUREBOOKCOMPINSTD,      "VOH:PICTUREBOOKCOMPINSTD",      STRING(40), 1) \
  FIELD(PICTUREBOOKPICINSTD,       "VOH:PICTUREBOOKPICINSTD",       STRING(40), 1) \
  FIELD(PICTUREBOOKCOMPINSTE,      "VOH:PICTUREBOOKCOMPINSTE",      STRING(40), 1) \
  FIELD(PICTUREBOOKPICINSTE,       "VOH:PICTUREBOOKPICINSTE",       STRING(40), 1) \
  FIELD(PICTUREBOOKCOMPINSTF,      "VOH:PICTUREBOOKCOMPINSTF",      STRING(40), 1) \
  FIELD(PICTUREBOOKPICINSTF,       "VOH:PICTUREBOOKPICINSTF",       STRING(40), 1) \
  FIELD(PICTUREBOOKCOMPINSTG,      "VOH:PICTUREBOOKCOMPINSTG",      STRING(40), 1) \
  FIELD(PICTUREBOOKPICINSTG,       "VOH:PICTUREBOOKPICINSTG",       STRING(40), 1) \
  FIELD(PICTUREBOOKCOMPINSTH,      "VOH:PICTUREBOOKCOMPINSTH",      STRING(40), 1) \
  FIELD(PICTUREBOOKPICINSTH,       "VOH:PICTUREBOOKPICINSTH",       STRING(40), 1) \
  FIELD(SOUND,                     "VOH:SOUND",                     CSTRING(100), 1) \
  FIELD(STORYTITLEA,               "VOH:STORYTITLEA",               STRING(80), 1) \
  FIELD(STORYTITLEB,               "VOH:STORYTITLEB",               STRING(80), 1) \
  FIELD(STORYTITLEC,               "VOH:STORYTITLEC",               STRING(80), 1) \
  FIELD(STORYTITLED,               "VOH:STORYTITLED",               STRING(80), 1) \
  FIELD(STORYTITLEE,               "VOH:STORYTITLEE",               STRING(80), 1) \
  FIELD(STORYTITLEF,               "VOH:STORYTITLEF",               STRING(80), 1) \
  FIELD(STORYTITLEG,               "VOH:STORYTITLEG",               STRING(80), 1) \
  FIELD(STORYTITLEH,               "VOH:STORYTITLEH",               STRING(80), 1) \
  FIELD(DIALOGUETITLEA,            "VOH:DIALOGUETITLEA",            STRING(80), 1) \
  FIELD(DIALOGUETITLEB,            "VOH:DIALOGUETITLEB",            STRING(80), 1) \
  FIELD(DIALOGUETITLEC,            "VOH:DIALOGUETITLEC",            STRING(80), 1) \
  FIELD(DIALOGUETITLED,            "VOH:DIALOGUETITLED",            STRING(80), 1) \
  FIELD(DIALOGUETITLEE,            "VOH:DIALOGUETITLEE",            STRING(80), 1) \
  FIELD(DIALOGUETITLEF,            "VOH:DIALOGUETITLEF",            STRING(80), 1) \
  FIELD(DIALOGUETITLEG,            "VOH:DIALOGUETITLEG",            STRING(80), 1) \
  FIELD(DIALOGUETITLEH,            "VOH:DIALOGUETITLEH",            STRING(80), 1) \
  FIELD(STORYSUBTITLEA,            "VOH:STORYSUBTITLEA",            STRING(60), 1) \
  FIELD(STORYSUBTITLEB,            "VOH:STORYSUBTITLEB",            STRING(60), 1) \
  FIELD(STORYSUBTITLEC,            "VOH:STORYSUBTITLEC",            STRING(60), 1) \
  FIELD(STORYSUBTITLED,            "VOH:STORYSUBTITLED",            STRING(60), 1) \
  FIELD(STORYSUBTITLEE,            "VOH:STORYSUBTITLEE",            STRING(60), 1) \
  FIELD(STORYSUBTITLEF,            "VOH:STORYSUBTITLEF",            STRING(60), 1) \
  FIELD(STORYSUBTITLEG,            "VOH:STORYSUBTITLEG",            STRING(60), 1) \
  FIELD(STORYSUBTITLEH,            "VOH:STORYSUBTITLEH",            STRING(60), 1) \
  FIELD(DIASUBTITLEA,              "VOH:DIASUBTITLEA",              STRING(60), 1) \
  FIELD(DIASUBTITLEB,              "VOH:DIASUBTITLEB",              STRING(60), 1) \
  FIELD(DIASUBTITLEC,              "VOH:DIASUBTITLEC",              STRING(60), 1) \
  FIELD(DIASUBTITLED,              "VOH:DIASUBTITLED",              STRING(60), 1) \
  FIELD(DIASUBTITLEE,              "VOH:DIASUBTITLEE",              STRING(60), 1) \
  FIELD(DIASUBTITLEF,              "VOH:DIASUBTITLEF",              STRING(60), 1) \
  FIELD(DIASUBTITLEG,              "VOH:DIASUBTITLEG",              STRING(60), 1) \
  FIELD(DIASUBTITLEH,              "VOH:DIASUBTITLEH",              STRING(60), 1) \
  FIELD(VIDEOACTIVE,               "VOH:VIDEOACTIVE",               BYTE, 1) \
  FIELD(VIDEOFILE,                 "VOH:VIDEOFILE",                 CSTRING(50), 1) \
  FIELD(TEACHERACTIVE,             "VOH:TEACHERACTIVE",             BYTE, 1) \
  FIELD(PPOINTFILE,                "VOH:PPOINTFILE",                CSTRING(50), 1) \
  FIELD(NOTESACTIVE,               "VOH:NOTESACTIVE",               BYTE, 1) \
  FIELD(FILENAMENOTES,             "VOH:FILENAMENOTES",             CSTRING(50), 1) \
  FIELD(OUTLINEACTIVE,             "VOH:OUTLINEACTIVE",             BYTE, 1) \
  FIELD(GRAMMARACTIVE,             "VOH:GRAMMARACTIVE",             BYTE, 1) \
  FIELD(GRAMMARPLANNED,            "VOH:GRAMMARPLANNED",            BYTE, 1) \
  FIELD(GRAMMARCOMPLETED,          "VOH:GRAMMARCOMPLETED",          BYTE, 1) \
  FIELD(LEARNLEVEL,                "VOH:LEARNLEVEL",                STRING(1), 1) \
  FIELD(CREATED,                   "VOH:CREATED",                   LONG, 1) \
  FIELD(LASTUPDATE,                "VOH:LASTUPDATE",                LONG, 1) \
  FIELD(TENTEXTON,                 "VOH:TENTEXTON",                 BYTE, 1) \
  FIELD(TENSOUNDON,                "VOH:TENSOUNDON",                BYTE, 1) \
  FIELD(TENIMAGEON,                "VOH:TENIMAGEON",                BYTE, 1) \
  FIELD(TENDATEBLOCK,              "VOH:TENDATEBLOCK",              LONG, 1) \
  FIELD(TENMAYDO,                  "VOH:TENMAYDO",                  BYTE, 1) \
  FIELD(TESTACTIVE,                "VOH:TESTACTIVE",                BYTE, 1) \
  FIELD(TestSelectOptions,         "VOH:TestSelectOptions",         STRING(1), 1) \
  FIELD(TESTANSWERTYPE,            "VOH:TESTANSWERTYPE",            STRING(1), 1) \
  FIELD(TIMETICKER,                "VOH:TIMETICKER",                BYTE, 1) \
  FIELD(ANSWERSPEED,               "VOH:ANSWERSPEED",               BYTE, 1) \
  FIELD(FLASHSPEED,                "VOH:FLASHSPEED",                BYTE, 1) \
  FIELD(FlashImageAnswer,          "VOH:FlashImageAnswer",          BYTE, 1) \
  FIELD(FlashImageWrite,           "VOH:FlashImageWrite",           BYTE, 1) \
  FIELD(FlashToLearnAnswer,        "VOH:FlashToLearnAnswer",        BYTE, 1) \
  FIELD(FlashToLearnWrite,         "VOH:FlashToLearnWrite",         BYTE, 1) \
  FIELD(FlashHomeAnswer,           "VOH:FlashHomeAnswer",           BYTE, 1) \
  FIELD(FlashHomeWrite,            "VOH:FlashHomeWrite",            BYTE, 1) \
  FIELD(FlashDictateHomeAnswer,    "VOH:FlashDictateHomeAnswer",    BYTE, 1) \
  FIELD(FlashDictateHomeWrite,     "VOH:FlashDictateHomeWrite",     BYTE, 1) \
  FIELD(FlashDictateToLearnAnswer, "VOH:FlashDictateToLearnAnswer", BYTE, 1) \
  FIELD(FlashDictateToLearnWrite,  "VOH:FlashDictateToLearnWrite",  BYTE, 1) \
  FIELD(FlashScrambleAnswer,       "VOH:FlashScrambleAnswer",       BYTE, 1) \
  FIELD(FlashScrambleWrite,        "VOH:FlashScrambleWrite",        BYTE, 1) \
  FIELD(FlashRandomAnswer,         "VOH:FlashRandomAnswer",         BYTE, 1) \
  FIELD(FlashRandomWrite,          "VOH:FlashRandomWrite",          BYTE, 1) \
  FIELD(FlashRandomFAnswer,        "VOH:FlashRandomFAnswer",        BYTE, 1) \
  FIELD(FlashRandomFWrite,         "VOH:FlashRandomFWrite",         BYTE, 1) \
  FIELD(FlashImage,                "VOH:FlashImage",                BYTE, 1) \
  FIELD(FlashToLearn,              "VOH:FlashToLearn",              BYTE, 1) \
  FIELD(FlashHome,                 "VOH:FlashHome",                 BYTE, 1) \
  FIELD(FlashDictateHome,          "VOH:FlashDictateHome",          BYTE, 1) \
  FIELD(FlashDictateToLearn,       "VOH:FlashDictateToLearn",       BYTE, 1) \
  FIELD(FlashScramble,             "VOH:FlashScramble",             BYTE, 1) \
  FIELD(FlashRandom,               "VOH:FlashRandom",               BYTE, 1) \
  FIELD(FlashRandomF,              "VOH:FlashRandomF",              BYTE, 1) \
  FIELD(LOSEBONUSREFLASH,          "VOH:LOSEBONUSREFLASH",          BYTE, 1) \
  FIELD(PERFORMANCECOMMENT,        "VOH:PERFORMANCECOMMENT",        BYTE, 1) \
  FIELD(DISPLAYANSWER,             "VOH:DISPLAYANSWER",             BYTE, 1) \
  FIELD(DISPLAYIFCORRECT,          "VOH:DISPLAYIFCORRECT",          BYTE, 1) \
  FIELD(SOUNDSWITCH,               "VOH:SOUNDSWITCH",               BYTE, 1) \
  FIELD(REPEATFLASH,               "VOH:REPEATFLASH",               BYTE, 1) \
  FIELD(FLASHDELAY,                "VOH:FLASHDELAY",                BYTE, 1) \
  FIELD(USELANGUAGEMESSAGES,       "VOH:USELANGUAGEMESSAGES",       STRING(1), 1) \
  FIELD(WORDSASKOPTION,            "VOH:WORDSASKOPTION",            STRING(1), 1) \
  FIELD(WORDSINUNIT,               "VOH:WORDSINUNIT",               BYTE, 1) \
  FIELD(WORDSINTEST,               "VOH:WORDSINTEST",               BYTE, 1) \
  FIELD(TOTALTIME,                 "VOH:TOTALTIME",                 BYTE, 1) \
  FIELD(TESTEXERCISE,              "VOH:TESTEXERCISE",              BYTE, 1) \
  FIELD(ONLYONCE,                  "VOH:ONLYONCE",                  BYTE, 1) \
  FIELD(BLOCKTESTDATE,             "VOH:BLOCKTESTDATE",             LONG, 1) \
  FIELD(MAYDOTEST,                 "VOH:MAYDOTEST",                 BYTE, 1) \
  FIELD(UNITUSED,                  "VOH:UNITUSED",                  STRING(20), 1) \
  FIELD(HIGHSCOREPOSSIBLE,         "VOH:HIGHSCOREPOSSIBLE",         BYTE, 1) \
  FIELD(HIGHSCORENAME,             "VOH:HIGHSCORENAME",             STRING(15), 1) \
  FIELD(HIGHSCORE,                 "VOH:HIGHSCORE",                 BYTE, 1) \
  FIELD(HIGHSCORENAMELAST,         "VOH:HIGHSCORENAMELAST",         STRING(15), 1) \
  FIELD(HIGHSCORELAST,             "VOH:HIGHSCORELAST",             BYTE, 1) \
  FIELD(TRANSLATOREXPORT,          "VOH:TRANSLATOREXPORT",          BYTE, 1) \
  MEMO(About1,                     "VOH:About1",                    500) \
  MEMO(About2,                     "VOH:About2",                    500) \
  MEMO(About3,                     "VOH:About3",                    500) \
  MEMO(About4,                     "VOH:About4",                    500) \
  MEMO(About5,                     "VOH:About5",                    500) \
  MEMO(About6,                     "VOH:About6",                    500) \
  MEMO(About7,                     "VOH:About7",                    500) \
  MEMO(About8,                     "VOH:About8",                    500) \
  MEMO(Aims1,                      "VOH:Aims1",                     500) \
  MEMO(Aims2,                      "VOH:Aims2",                     500) \
  MEMO(Aims3,                      "VOH:Aims3",                     500) \
  MEMO(Aims4,                      "VOH:Aims4",                     500) \
  MEMO(Aims5,                      "VOH:Aims5",                     500) \
  MEMO(Aims6,                      "VOH:Aims6",                     500) \
  MEMO(Aims7,                      "VOH:Aims7",                     500) \
  MEMO(Aims8,                      "VOH:Aims8",                     500) \
  MEMO(LearnMethod1,               "VOH:LearnMethod1",              1000) \
  MEMO(LearnMethod2,               "VOH:LearnMethod2",              1000) \
  MEMO(LearnMethod3,               "VOH:LearnMethod3",              1000) \
  MEMO(LearnMethod4,               "VOH:LearnMethod4",              1000) \
  MEMO(LearnMethod5,               "VOH:LearnMethod5",              1000) \
  MEMO(LearnMethod6,               "VOH:LearnMethod6",              1000) \
  MEMO(LearnMethod7,               "VOH:LearnMethod7",              1000) \
  MEMO(LearnMethod8,               "VOH:LearnMethod8",              1000) \
  MEMO(Homework1,                  "VOH:Homework1",                 500) \
  MEMO(Homework2,                  "VOH:Homework2",                 500) \
  MEMO(Homework3,                  "VOH:Homework3",                 500) \
  MEMO(Homework4,                  "VOH:Homework4",                 500) \
  MEMO(Homework5,                  "VOH:Homework5",                 500) \
  MEMO(Homework6,                  "VOH:Homework6",                 500) \
  MEMO(Homework7,                  "VOH:Homework7",                 500) \
  MEMO(Homework8,                  "VOH:Homework8",                 500) \
  MEMO(Discussion1,                "VOH:Discussion1",               500) \
  MEMO(Discussion2,                "VOH:Discussion2",               500) \
  MEMO(Discussion3,                "VOH:Discussion3",               500) \
  MEMO(Discussion4,                "VOH:Discussion4",               500) \
  MEMO(Discussion5,                "VOH:Discussion5",               500) \
  MEMO(Discussion6,                "VOH:Discussion6",               500) \
  MEMO(Discussion7,                "VOH:Discussion7",               500) \
  MEMO(Discussion8,                "VOH:Discussion8",               500) \
  MEMO(StoryTeacherCommentA,       "VOH:StoryTeacherCommentA",      1000) \
  MEMO(StoryTeacherCommentB,       "VOH:StoryTeacherCommentB",      1000) \
  MEMO(StoryTeacherCommentC,       "VOH:StoryTeacherCommentC",      1000) \
  MEMO(StoryTeacherCommentD,       "VOH:StoryTeacherCommentD",      1000) \
  MEMO(StoryTeacherCommentE,       "VOH:StoryTeacherCommentE",      1000) \
  MEMO(StoryTeacherCommentF,       "VOH:StoryTeacherCommentF",      1000) \
  MEMO(StoryTeacherCommentG,       "VOH:StoryTeacherCommentG",      1000) \
  MEMO(StoryTeacherCommentH,       "VOH:StoryTeacherCommentH",      1000) \
  MEMO(DialogueTeacherCommentA,    "VOH:DialogueTeacherCommentA",   1000) \
  MEMO(DialogueTeacherCommentB,    "VOH:DialogueTeacherCommentB",   1000) \
  MEMO(DialogueTeacherCommentC,    "VOH:DialogueTeacherCommentC",   1000) \
  MEMO(DialogueTeacherCommentD,    "VOH:DialogueTeacherCommentD",   1000) \
  MEMO(DialogueTeacherCommentE,    "VOH:DialogueTeacherCommentE",   1000) \
  MEMO(DialogueTeacherCommentF,    "VOH:DialogueTeacherCommentF",   1000) \
  MEMO(DialogueTeacherCommentG,    "VOH:DialogueTeacherCommentG",   1000) \
  MEMO(DialogueTeacherCommentH,    "VOH:DialogueTeacherCommentH",   1000) \
  MEMO(TeacherComment,             "VOH:TeacherComment",            1000) \
  MEMO(PicturebookCompCommentA,    "VOH:PicturebookCompCommentA",   1000) \
  MEMO(PicturebookPicCommentA,     "VOH:PicturebookPicCommentA",    1000) \
  MEMO(PicturebookCompCommentB,    "VOH:PicturebookCompCommentB",   1000) \
  MEMO(PicturebookPicCommentB,     "VOH:PicturebookPicCommentB",    1000) \
  MEMO(PicturebookCompCommentC,    "VOH:PicturebookCompCommentC",   1000) \
  MEMO(PicturebookPicCommentC,     "VOH:PicturebookPicCommentC",    1000) \
  MEMO(PicturebookCompCommentD,    "VOH:PicturebookCompCommentD",   1000) \
  MEMO(PicturebookPicCommentD,     "VOH:PicturebookPicCommentD",    1000) \
  MEMO(PicturebookCompCommentE,    "VOH:PicturebookCompCommentE",   1000) \
  MEMO(PicturebookPicCommentE,     "VOH:PicturebookPicCommentE",    1000) \
  MEMO(PicturebookCompCommentF,    "VOH:PicturebookCompCommentF",   1000) \
  MEMO(PicturebookPicCommentF,     "VOH:PicturebookPicCommentF",    1000) \
  MEMO(PicturebookCompCommentG,    "VOH:PicturebookCompCommentG",   1000) \
  MEMO(PicturebookPicCommentG,     "VOH:PicturebookPicCommentG",    1000) \
  MEMO(PicturebookCompCommentH,    "VOH:PicturebookCompCommentH",   1000) \
  MEMO(PicturebookPicCommentH,     "VOH:PicturebookPicCommentH",    1000) \
  MEMO(Message1,                   "VOH:Message1",                  1000) \
  MEMO(Message2,                   "VOH:Message2",                  1000) \
  MEMO(Message3,                   "VOH:Message3",                  1000) \
  MEMO(Message4,                   "VOH:Message4",                  1000) \
  MEMO(Message5,                   "VOH:Message5",                  1000) \
  MEMO(Message6,                   "VOH:Message6",                  1000) \
  MEMO(Message7,                   "VOH:Message7",                  1000) \
  MEMO(Message8,                   "VOH:Message8",                  1000) \
  MEMO(Message9,                   "VOH:Message9",                  1000) \
  MEMO(Message10,                  "VOH:Message10",                 1000)
// Each entry pairs a C++ identifier with a key label. The five labels repeat, in the same order
// and spelling, those of the KeyDecl list in Lexo_SubThemeTable(), so a key added, renamed or
// removed here needs the same change there. Components and attributes are set only in that list. A
// key label is not a field label: VOH:RefNO is built on the field VOH:NUMBER, and VOH:MainHead on
// VOH:COMBINAME. Of the five only VOH:RefNO is declared unique, so a value looked up through
// another key may match several headers. The last entry has no backslash, which ends the macro.
#define LEXO_SUBTHEME_KEYS(KEY) \
  KEY(RefNO,        "VOH:RefNO") \
  KEY(THEMEKEY,     "VOH:THEMEKEY") \
  KEY(MainHead,     "VOH:MainHead") \
  KEY(SubHead,      "VOH:SubHead") \
  KEY(SORTORDERKEY, "VOH:SORTORDERKEY")
// clang-format on

const tables::TableDecl& Lexo_SubThemeTable();

// The tables of this group for the dictionary: T(label, prefix, RecordType, declFunction).
#define LEXO_SUBTHEME_TABLES(T) \
  T(Lexo_SubTheme, VOH, Lexo_SubThemeRecord, Lexo_SubThemeTable)

// The record type takes the same layout macro that Lexo_SubThemeTable() expands for its fields and
// memos, so names, types and order are written once. The rule numbers in that function are not
// derived from the layout: they are literals, or count up from one. The 24 flash values take 199
// to 222, the seven fields from LOSEBONUSREFLASH to FLASHDELAY account for 223 to 229, and
// USELANGUAGEMESSAGES therefore has 230. A field inserted before or inside that stretch shifts
// every later number, so the literals must be moved by hand, and the stored record image changes
// too.
LEXO_RECORD(Lexo_SubThemeRecord, Lexo_SubThemeTable, LEXO_SUBTHEME_LAYOUT, LEXO_SUBTHEME_KEYS)

}  // namespace lexo::dictionary
