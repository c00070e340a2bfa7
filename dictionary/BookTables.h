// The course's books, the lessons of each book and the exercise headers: their layouts, keys,
// initial values and rules, and the names of the exercise-header files.
//
// What must stay true: each layout lists the fields in stored record order and then the memos, so
// the computed offsets equal the stored record images (2819, 1396 and 838 bytes).  The three tables
// are written by the course author's tools; the program itself writes only the refreshed lesson
// copies and the exercise counts and scores, and those writes go directly, past the rules.
// One layout serves two exercise-header files: the lessons' and the grammar tutor's per learn
// language, chosen through GLO:F_ExerciseMasterHeader before the table is opened.
#pragma once

#include "TableMacros.h"

namespace lexo::dictionary {

using namespace ::lexo::tables::type;

// clang-format off
// The stored name "MAIC:COPYRIGHTOWNER:" ends with a colon, which a member name cannot carry.
#define LEXO_BOOKTITLE_LAYOUT(FIELD, MEMO) \
  FIELD(BookNo,                  "MAIC:BookNo",                  SHORT, 1) \
  FIELD(BOOKTITLE,               "MAIC:BOOKTITLE",               STRING(100), 1) \
  FIELD(LECTURER,                "MAIC:LECTURER",                STRING(20), 1) \
  FIELD(LINK,                    "MAIC:LINK",                    BYTE, 1) \
  FIELD(SAYA,                    "MAIC:SAYA",                    STRING(50), 1) \
  FIELD(SAYA2,                   "MAIC:SAYA2",                   STRING(50), 1) \
  FIELD(SAYB,                    "MAIC:SAYB",                    STRING(50), 1) \
  FIELD(SAYB2,                   "MAIC:SAYB2",                   STRING(50), 1) \
  FIELD(SAYC,                    "MAIC:SAYC",                    STRING(50), 1) \
  FIELD(SAYC2,                   "MAIC:SAYC2",                   STRING(50), 1) \
  FIELD(SAYD,                    "MAIC:SAYD",                    STRING(50), 1) \
  FIELD(SAYD2,                   "MAIC:SAYD2",                   STRING(50), 1) \
  FIELD(SAYE,                    "MAIC:SAYE",                    STRING(50), 1) \
  FIELD(SAYE2,                   "MAIC:SAYE2",                   STRING(50), 1) \
  FIELD(SAYF,                    "MAIC:SAYF",                    STRING(50), 1) \
  FIELD(SAYF2,                   "MAIC:SAYF2",                   STRING(50), 1) \
  FIELD(SAYG,                    "MAIC:SAYG",                    STRING(50), 1) \
  FIELD(SAYG2,                   "MAIC:SAYG2",                   STRING(50), 1) \
  FIELD(SAYH,                    "MAIC:SAYH",                    STRING(50), 1) \
  FIELD(SAYH2,                   "MAIC:SAYH2",                   STRING(50), 1) \
  FIELD(INFOA,                   "MAIC:INFOA",                   STRING(200), 1) \
  FIELD(INFOB,                   "MAIC:INFOB",                   STRING(200), 1) \
  FIELD(INFOC,                   "MAIC:INFOC",                   STRING(200), 1) \
  FIELD(INFOD,                   "MAIC:INFOD",                   STRING(200), 1) \
  FIELD(INFOE,                   "MAIC:INFOE",                   STRING(200), 1) \
  FIELD(INFOF,                   "MAIC:INFOF",                   STRING(200), 1) \
  FIELD(INFOG,                   "MAIC:INFOG",                   STRING(200), 1) \
  FIELD(INFOH,                   "MAIC:INFOH",                   STRING(200), 1) \
  FIELD(LAN1,                    "MAIC:LAN1",                    BYTE, 1) \
  FIELD(LAN2,                    "MAIC:LAN2",                    BYTE, 1) \
  FIELD(LAN3,                    "MAIC:LAN3",                    BYTE, 1) \
  FIELD(LAN4,                    "MAIC:LAN4",                    BYTE, 1) \
  FIELD(LAN5,                    "MAIC:LAN5",                    BYTE, 1) \
  FIELD(LAN6,                    "MAIC:LAN6",                    BYTE, 1) \
  FIELD(LAN7,                    "MAIC:LAN7",                    BYTE, 1) \
  FIELD(LAN8,                    "MAIC:LAN8",                    BYTE, 1) \
  FIELD(LANALL,                  "MAIC:LANALL",                  BYTE, 1) \
  FIELD(PRINTDIA,                "MAIC:PRINTDIA",                BYTE, 1) \
  FIELD(PRINTSTORY,              "MAIC:PRINTSTORY",              BYTE, 1) \
  FIELD(PRINTLEXO,               "MAIC:PRINTLEXO",               BYTE, 1) \
  FIELD(PRINTBILD,               "MAIC:PRINTBILD",               BYTE, 1) \
  FIELD(PRINTNOTES,              "MAIC:PRINTNOTES",              BYTE, 1) \
  FIELD(PRINTNOTESTEMPLATES,     "MAIC:PRINTNOTESTEMPLATES",     BYTE, 1) \
  FIELD(PRINTDUALALL,            "MAIC:PRINTDUALALL",            BYTE, 1) \
  FIELD(PRINTEXERCISES,          "MAIC:PRINTEXERCISES",          BYTE, 1) \
  FIELD(PRINTCOMPRE,             "MAIC:PRINTCOMPRE",             BYTE, 1) \
  FIELD(PRINTSTRUKTUR,           "MAIC:PRINTSTRUKTUR",           BYTE, 1) \
  FIELD(PRINTLUECKE,             "MAIC:PRINTLUECKE",             BYTE, 1) \
  FIELD(SHOWHOMEWORK,            "MAIC:SHOWHOMEWORK",            BYTE, 1) \
  FIELD(SHOWDISCUSSIONTOPICS,    "MAIC:SHOWDISCUSSIONTOPICS",    BYTE, 1) \
  FIELD(SHOWMULTICHOICE,         "MAIC:SHOWMULTICHOICE",         BYTE, 1) \
  FIELD(SHOWCOMPREHENSION,       "MAIC:SHOWCOMPREHENSION",       BYTE, 1) \
  FIELD(SHOWTEACHER,             "MAIC:SHOWTEACHER",             BYTE, 1) \
  FIELD(SHOWANSWERS,             "MAIC:SHOWANSWERS",             BYTE, 1) \
  FIELD(PRINT1,                  "MAIC:PRINT1",                  BYTE, 1) \
  FIELD(PRINT2,                  "MAIC:PRINT2",                  BYTE, 1) \
  FIELD(PRINT3,                  "MAIC:PRINT3",                  BYTE, 1) \
  FIELD(IMAGEIS,                 "MAIC:IMAGEIS",                 STRING(50), 1) \
  FIELD(IMAGEDIRECT,             "MAIC:IMAGEDIRECT",             CSTRING(20), 1) \
  FIELD(IMAGEPICTUREBOOKDISPLAY, "MAIC:IMAGEPICTUREBOOKDISPLAY", STRING(1), 1) \
  FIELD(LEARNLEVEL,              "MAIC:LEARNLEVEL",              STRING(1), 1) \
  FIELD(INDEX,                   "MAIC:INDEX",                   BYTE, 1) \
  FIELD(COMBILEXOLIST,           "MAIC:COMBILEXOLIST",           BYTE, 1) \
  FIELD(FRONTPAGES,              "MAIC:FRONTPAGES",              BYTE, 1) \
  FIELD(FRONTPHOTOOPTION,        "MAIC:FRONTPHOTOOPTION",        STRING(1), 1) \
  FIELD(ISBN,                    "MAIC:ISBN",                    STRING(30), 1) \
  FIELD(COPYRIGHTOWNER,          "MAIC:COPYRIGHTOWNER:",         STRING(30), 1) \
  FIELD(COPYRIGHTADDRESS,        "MAIC:COPYRIGHTADDRESS",        STRING(40), 1) \
  FIELD(COPYRIGHTCITY,           "MAIC:COPYRIGHTCITY",           STRING(30), 1) \
  FIELD(AUTHORSIGNATURE,         "MAIC:AUTHORSIGNATURE",         CSTRING(60), 1) \
  FIELD(Active,                  "MAIC:Active",                  BYTE, 1) \
  MEMO(FrontPageTextBottomA,     "MAIC:FrontPageTextBottomA",    1000) \
  MEMO(FrontPageTextBottomB,     "MAIC:FrontPageTextBottomB",    1000) \
  MEMO(FrontPageTextBottomC,     "MAIC:FrontPageTextBottomC",    1000) \
  MEMO(FrontPageTextBottomD,     "MAIC:FrontPageTextBottomD",    1000) \
  MEMO(FrontPageTextBottomE,     "MAIC:FrontPageTextBottomE",    1000) \
  MEMO(FrontPageTextBottomF,     "MAIC:FrontPageTextBottomF",    1000) \
  MEMO(FrontPageTextBottomG,     "MAIC:FrontPageTextBottomG",    1000) \
  MEMO(FrontPageTextBottomH,     "MAIC:FrontPageTextBottomH",    1000) \
  MEMO(FrontPreambleA,           "MAIC:FrontPreambleA",          5000) \
  MEMO(FrontPreambleB,           "MAIC:FrontPreambleB",          5000) \
  MEMO(FrontPreambleC,           "MAIC:FrontPreambleC",          5000) \
  MEMO(FrontPreambleD,           "MAIC:FrontPreambleD",          5000) \
  MEMO(FrontPreambleE,           "MAIC:FrontPreambleE",          5000) \
  MEMO(FrontPreambleF,           "MAIC:FrontPreambleF",          5000) \
  MEMO(FrontPreambleG,           "MAIC:FrontPreambleG",          5000) \
  MEMO(FrontPreambleH,           "MAIC:FrontPreambleH",          5000) \
  MEMO(FrontIntroA,              "MAIC:FrontIntroA",             1000) \
  MEMO(FrontIntroB,              "MAIC:FrontIntroB",             1000) \
  MEMO(FrontIntroC,              "MAIC:FrontIntroC",             1000) \
  MEMO(FrontIntroD,              "MAIC:FrontIntroD",             1000) \
  MEMO(FrontIntroE,              "MAIC:FrontIntroE",             1000) \
  MEMO(FrontIntroF,              "MAIC:FrontIntroF",             1000) \
  MEMO(FrontIntroG,              "MAIC:FrontIntroG",             1000) \
  MEMO(FrontIntroH,              "MAIC:FrontIntroH",             1000)
// Each line pairs a member name with the stored name of a key. The same four stored names are
// written a second time in Lexo_BookTitleTable(), where their components and options stand, so a
// key added, renamed or removed here has to change there too, in the same spelling. HeadNoKey is
// the key that leads to one book at most; a look-up through the other three has to reckon with
// several books under one title, lecturer or link.
#define LEXO_BOOKTITLE_KEYS(KEY) \
  KEY(HeadNoKey,   "MAIC:HeadNoKey") \
  KEY(HeadNameKey, "MAIC:HeadNameKey") \
  KEY(LECTURERKEY, "MAIC:LECTURERKEY") \
  KEY(LINKKEY,     "MAIC:LINKKEY")

// The order of the lines fixes where each field lies in the record, with no gaps between them. The
// three SHORT fields take bytes 0 to 5, BOOKLESSONSORTORDER is byte 6 and COMBINAME starts at 7.
// CSTRING(n) counts n bytes just as STRING(n) does, and the three LONG fields at the end start at
// 1384, 1388 and 1392, which gives the 1396 bytes. A field moved, widened or inserted shifts the
// ones behind it, and may also shift the number of the LEARNLEVEL rule in Lexo_BookLessonTable().
#define LEXO_BOOKLESSON_LAYOUT(FIELD, MEMO) \
  FIELD(NUMBER,                   "VOHC:NUMBER",                    SHORT, 1) \
  FIELD(BookNo,                   "VOHC:BookNo",                    SHORT, 1) \
  FIELD(SUBTHEMENUMBER,           "VOHC:SUBTHEMENUMBER",            SHORT, 1) \
  FIELD(BOOKLESSONSORTORDER,      "VOHC:BOOKLESSONSORTORDER",       BYTE, 1) \
  FIELD(COMBINAME,                "VOHC:COMBINAME",                 STRING(120), 1) \
  FIELD(COMBISUBHEADER,           "VOHC:COMBISUBHEADER",            CSTRING(120), 1) \
  FIELD(LESSONHEADER,             "VOHC:LESSONHEADER",              STRING(80), 1) \
  FIELD(LESSONSUBHEADER,          "VOHC:LESSONSUBHEADER",           STRING(80), 1) \
  FIELD(BOOKREFERENCESTORY,       "VOHC:BOOKREFERENCESTORY",        STRING(30), 1) \
  FIELD(BOOKREFERENCEDIALOGUE,    "VOHC:BOOKREFERENCEDIALOGUE",     STRING(30), 1) \
  FIELD(BOOKREFERENCEPICTURE,     "VOHC:BOOKREFERENCEPICTURE",      STRING(30), 1) \
  FIELD(COMPILEDBY,               "VOHC:COMPILEDBY",                CSTRING(100), 1) \
  FIELD(IMAGEMAIN,                "VOHC:IMAGEMAIN",                 CSTRING(100), 1) \
  FIELD(IMAGEDISPLAY,             "VOHC:IMAGEDISPLAY",              STRING(1), 1) \
  FIELD(IMAGEDIRECT,              "VOHC:IMAGEDIRECT",               CSTRING(20), 1) \
  FIELD(USEIMAGESTORYBOOK,        "VOHC:USEIMAGESTORYBOOK",         BYTE, 1) \
  FIELD(USEIMAGEDIALOGUE,         "VOHC:USEIMAGEDIALOGUE",          BYTE, 1) \
  FIELD(SOUND,                    "VOHC:SOUND",                     CSTRING(100), 1) \
  FIELD(STORYTITLE,               "VOHC:STORYTITLE",                STRING(80), 1) \
  FIELD(DIALOGUETITLE,            "VOHC:DIALOGUETITLE",             STRING(80), 1) \
  FIELD(STORYSUBTITLE,            "VOHC:STORYSUBTITLE",             STRING(60), 1) \
  FIELD(DIASUBTITLE,              "VOHC:DIASUBTITLE",               STRING(60), 1) \
  FIELD(HOMEWORKTITLE,            "VOHC:HOMEWORKTITLE",             STRING(80), 1) \
  FIELD(IMAGEPICTUREBOOK,         "VOHC:IMAGEPICTUREBOOK",          CSTRING(100), 1) \
  FIELD(IMAGEPICTUREBOOKDIRECT,   "VOHC:IMAGEPICTUREBOOKDIRECT",    CSTRING(20), 1) \
  FIELD(IMAGEPICTUREBOOKDISPLAY,  "VOHC:IMAGEPICTUREBOOKDISPLAY",   STRING(1), 1) \
  FIELD(PICTURETITLE,             "VOHC:PICTURETITLE",              STRING(80), 1) \
  FIELD(SELECTED,                 "VOHC:SELECTED",                  BYTE, 1) \
  FIELD(ACTIVE,                   "VOHC:ACTIVE",                    BYTE, 1) \
  FIELD(LEARNLEVEL,               "VOHC:LEARNLEVEL",                STRING(1), 1) \
  FIELD(DATELESSON,               "VOHC:DATELESSON",                LONG, 1) \
  FIELD(CREATED,                  "VOHC:CREATED",                   LONG, 1) \
  FIELD(LASTUPDATE,               "VOHC:LASTUPDATE",                LONG, 1) \
  MEMO(About,                     "VOHC:About",                     500) \
  MEMO(Homework,                  "VOHC:Homework",                  500) \
  MEMO(StoryTeacherComment,       "VOHC:StoryTeacherComment",       1000) \
  MEMO(DialogueTeacherComment,    "VOHC:DialogueTeacherComment",    1000) \
  MEMO(PicturebookTeacherComment, "VOHC:PicturebookTeacherComment", 1000)
// None of these keys is unique, so even NoKey, on VOHC:NUMBER, does not promise a single lesson.
// BookToLesson is the one key with two components: it goes by book first and by sort order within
// the book, so the lessons (2,1) and (2,2) come before (3,1). SORTLESSONKEY uses the sort order
// alone and therefore mixes the books, with the lessons of order 1 standing together. DATEKEY goes
// by VOHC:LASTUPDATE, not by DATELESSON or CREATED, and SORTALPHAKEY by LESSONHEADER, while
// CombiNameKey goes by COMBINAME.
#define LEXO_BOOKLESSON_KEYS(KEY) \
  KEY(NoKey,         "VOHC:NoKey") \
  KEY(BookNoKey,     "VOHC:BookNoKey") \
  KEY(SubThemeKey,   "VOHC:SubThemeKey") \
  KEY(CombiNameKey,  "VOHC:CombiNameKey") \
  KEY(SORTALPHAKEY,  "VOHC:SORTALPHAKEY") \
  KEY(SORTLESSONKEY, "VOHC:SORTLESSONKEY") \
  KEY(DATEKEY,       "VOHC:DATEKEY") \
  KEY(BookToLesson,  "VOHC:BookToLesson")

// The fields follow one another without padding, even where a SHORT falls on an odd offset: NUMBER
// takes bytes 0 and 1, the next three fields one byte each, GramLink 5 to 7, BLOCK 8, so
// StoryNumber lies at 9 and HEADER at 11. The 74 fields add up to the 838 bytes. A BYTE field
// cannot hold more than 255, which bounds the scores, TotalQuestions and the times per question;
// the times for a whole exercise are SHORT. The list rules in ExerciseMasterHeaderTable() refer to
// these lines by number, so an inserted field must be followed up there.
#define LEXO_EXERCISEMASTERHEADER_LAYOUT(FIELD, MEMO) \
  FIELD(NUMBER,                    "HEAD:NUMBER",                    SHORT, 1) \
  FIELD(LanguageLearn,             "HEAD:LanguageLearn",             STRING(1), 1) \
  FIELD(TYPE,                      "HEAD:TYPE",                      STRING(1), 1) \
  FIELD(LESSONTYPE,                "HEAD:LESSONTYPE",                BYTE, 1) \
  FIELD(GramLink,                  "HEAD:GramLink",                  STRING(3), 1) \
  FIELD(BLOCK,                     "HEAD:BLOCK",                     BYTE, 1) \
  FIELD(StoryNumber,               "HEAD:StoryNumber",               SHORT, 1) \
  FIELD(HEADER,                    "HEAD:HEADER",                    STRING(80), 1) \
  FIELD(TITLE,                     "HEAD:TITLE",                     STRING(80), 1) \
  FIELD(LEARNREFERENCETO,          "HEAD:LEARNREFERENCETO",          STRING(50), 1) \
  FIELD(OTHERREFERENCE,            "HEAD:OTHERREFERENCE",            STRING(50), 1) \
  FIELD(FILENAMEM,                 "HEAD:FILENAMEM",                 STRING(34), 1) \
  FIELD(FILENAMEE,                 "HEAD:FILENAMEE",                 STRING(34), 1) \
  FIELD(FileNameF,                 "HEAD:FileNameF",                 STRING(34), 1) \
  FIELD(FileNameNotes,             "HEAD:FileNameNotes",             CSTRING(50), 1) \
  FIELD(FileNameStrukturen,        "HEAD:FileNameStrukturen",        CSTRING(50), 1) \
  FIELD(VIDEOFILE,                 "HEAD:VIDEOFILE",                 CSTRING(50), 1) \
  FIELD(PPOINTFILE,                "HEAD:PPOINTFILE",                CSTRING(50), 1) \
  FIELD(TEXTANSWEROFF,             "HEAD:TEXTANSWEROFF",             BYTE, 1) \
  FIELD(COMPREHENSIONSOUNDTEXT,    "HEAD:COMPREHENSIONSOUNDTEXT",    STRING(1), 1) \
  FIELD(LEXOLISTON,                "HEAD:LEXOLISTON",                BYTE, 1) \
  FIELD(LEXOLISTTESTON,            "HEAD:LEXOLISTTESTON",            BYTE, 1) \
  FIELD(NOTESAVAILABLEON,          "HEAD:NOTESAVAILABLEON",          BYTE, 1) \
  FIELD(NOTESAVAILABLETESTON,      "HEAD:NOTESAVAILABLETESTON",      BYTE, 1) \
  FIELD(MOVIESELECT,               "HEAD:MOVIESELECT",               STRING(1), 1) \
  FIELD(MOVIEON,                   "HEAD:MOVIEON",                   BYTE, 1) \
  FIELD(IMAGEIS,                   "HEAD:IMAGEIS",                   STRING(50), 1) \
  FIELD(IMAGEDIRECT,               "HEAD:IMAGEDIRECT",               CSTRING(20), 1) \
  FIELD(ImageDisplay,              "HEAD:ImageDisplay",              STRING(1), 1) \
  FIELD(SOUNDRECORD,               "HEAD:SOUNDRECORD",               STRING(50), 1) \
  FIELD(SOUNDIMPORT,               "HEAD:SOUNDIMPORT",               STRING(50), 1) \
  FIELD(USESOUND,                  "HEAD:USESOUND",                  STRING(1), 1) \
  FIELD(MULTI,                     "HEAD:MULTI",                     BYTE, 1) \
  FIELD(INSTRUCTIONSHOWLINE,       "HEAD:INSTRUCTIONSHOWLINE",       STRING(40), 1) \
  FIELD(TIMERON,                   "HEAD:TIMERON",                   BYTE, 1) \
  FIELD(TimeToDoExercise,          "HEAD:TimeToDoExercise",          SHORT, 1) \
  FIELD(TIMETODOMULTI,             "HEAD:TIMETODOMULTI",             SHORT, 1) \
  FIELD(TIMETODOMULTISOUND,        "HEAD:TIMETODOMULTISOUND",        SHORT, 1) \
  FIELD(TIMEPERQUESTIONMULTI,      "HEAD:TIMEPERQUESTIONMULTI",      BYTE, 1) \
  FIELD(TIMEPERQUESTIONMULTISOUND, "HEAD:TIMEPERQUESTIONMULTISOUND", BYTE, 1) \
  FIELD(TIMEEXERCISEOVER,          "HEAD:TIMEEXERCISEOVER",          BYTE, 1) \
  FIELD(COPYSTUDENT,               "HEAD:COPYSTUDENT",               BYTE, 1) \
  FIELD(USEHEADIMAGE,              "HEAD:USEHEADIMAGE",              BYTE, 1) \
  FIELD(Active,                    "HEAD:Active",                    BYTE, 1) \
  FIELD(SOUNDON,                   "HEAD:SOUNDON",                   BYTE, 1) \
  FIELD(SHOWQUESTIONON,            "HEAD:SHOWQUESTIONON",            BYTE, 1) \
  FIELD(DoAll,                     "HEAD:DoAll",                     BYTE, 1) \
  FIELD(OnlyDo,                    "HEAD:OnlyDo",                    BYTE, 1) \
  FIELD(QUESTIONSOUND1,            "HEAD:QUESTIONSOUND1",            BYTE, 1) \
  FIELD(QUESTIONSOUND2,            "HEAD:QUESTIONSOUND2",            BYTE, 1) \
  FIELD(QUESTIONSOUND3,            "HEAD:QUESTIONSOUND3",            BYTE, 1) \
  FIELD(QUESTIONSOUND4,            "HEAD:QUESTIONSOUND4",            BYTE, 1) \
  FIELD(PORTRAIT1,                 "HEAD:PORTRAIT1",                 BYTE, 1) \
  FIELD(PORTRAIT2,                 "HEAD:PORTRAIT2",                 BYTE, 1) \
  FIELD(PORTRAIT3,                 "HEAD:PORTRAIT3",                 BYTE, 1) \
  FIELD(PORTRAIT4,                 "HEAD:PORTRAIT4",                 BYTE, 1) \
  FIELD(IMAGEPLUS,                 "HEAD:IMAGEPLUS",                 BYTE, 1) \
  FIELD(HYBRID,                    "HEAD:HYBRID",                    BYTE, 1) \
  FIELD(QUESTIONSHOWSOUNDON,       "HEAD:QUESTIONSHOWSOUNDON",       BYTE, 1) \
  FIELD(ANSWEROK1SOUNDON,          "HEAD:ANSWEROK1SOUNDON",          BYTE, 1) \
  FIELD(ANSWEROK2SOUNDON,          "HEAD:ANSWEROK2SOUNDON",          BYTE, 1) \
  FIELD(BOTH,                      "HEAD:BOTH",                      BYTE, 1) \
  FIELD(ANSWERDUMMY1SOUNDON,       "HEAD:ANSWERDUMMY1SOUNDON",       BYTE, 1) \
  FIELD(ANSWERDUMMY2SOUNDON,       "HEAD:ANSWERDUMMY2SOUNDON",       BYTE, 1) \
  FIELD(ANSWERDUMMY3SOUNDON,       "HEAD:ANSWERDUMMY3SOUNDON",       BYTE, 1) \
  FIELD(HIGHSCORE,                 "HEAD:HIGHSCORE",                 BYTE, 1) \
  FIELD(HIGHSCOREMULTI,            "HEAD:HIGHSCOREMULTI",            BYTE, 1) \
  FIELD(HIGHSCOREMULTISOUND,       "HEAD:HIGHSCOREMULTISOUND",       BYTE, 1) \
  FIELD(LASTHIGHSCORE,             "HEAD:LASTHIGHSCORE",             BYTE, 1) \
  FIELD(LASTHIGHSCOREMULTI,        "HEAD:LASTHIGHSCOREMULTI",        BYTE, 1) \
  FIELD(LASTHIGHSCOREMULTISOUND,   "HEAD:LASTHIGHSCOREMULTISOUND",   BYTE, 1) \
  FIELD(DELAYTIME,                 "HEAD:DELAYTIME",                 SHORT, 1) \
  FIELD(TotalQuestions,            "HEAD:TotalQuestions",            BYTE, 1) \
  FIELD(EXACTIVE,                  "HEAD:EXACTIVE",                  BYTE, 1) \
  MEMO(Instruction,                "HEAD:Instruction",               1000) \
  MEMO(Instruction1,               "HEAD:Instruction1",              1000) \
  MEMO(Instruction2,               "HEAD:Instruction2",              1000) \
  MEMO(Instruction3,               "HEAD:Instruction3",              1000) \
  MEMO(Instruction4,               "HEAD:Instruction4",              1000) \
  MEMO(Instruction5,               "HEAD:Instruction5",              1000) \
  MEMO(Instruction6,               "HEAD:Instruction6",              1000) \
  MEMO(Instruction7,               "HEAD:Instruction7",              1000) \
  MEMO(Instruction8,               "HEAD:Instruction8",              1000) \
  MEMO(ComprehensionText,          "HEAD:ComprehensionText",         2000)
// HEADNOKEY is the unique key and numbers new headers; being a key of one file, it says nothing
// about the other file that shares this layout, so the same number can stand for a lesson's
// exercise in one and a grammar exercise in the other. The other three allow duplicates, and
// STORYNUMBERKEY thus gathers the exercises that carry one StoryNumber. DESCRIPTIONKEY sorts by
// HEAD:TITLE, not by a field of its own name. No key covers TYPE, LESSONTYPE or LanguageLearn, so
// a choice by these has to be made among the records read.
#define LEXO_EXERCISEMASTERHEADER_KEYS(KEY) \
  KEY(HEADNOKEY,      "HEAD:HEADNOKEY") \
  KEY(HEADERKEY,      "HEAD:HEADERKEY") \
  KEY(DESCRIPTIONKEY, "HEAD:DESCRIPTIONKEY") \
  KEY(STORYNUMBERKEY, "HEAD:STORYNUMBERKEY")
// clang-format on

const tables::TableDecl& Lexo_BookTitleTable();
// Like the functions beside it, this one returns a reference to a single constant object that is
// built on the first call and lives until the program ends, so callers can keep the reference and
// need not free anything. The declaration is the same for each caller and cannot be adjusted for
// one window. Its rule numbers include the memos, unlike those of the other two tables, so they
// cannot be compared directly with a count of FIELD lines.
const tables::TableDecl& Lexo_BookLessonTable();
// The declaration does not tell which of the two exercise-header files is in use, as it holds only
// the name of the global. To change files, the table has to be closed, GLO:F_ExerciseMasterHeader
// set to the result of exerciseHeaderFileName() or grammarExerciseFileName(), and the table opened
// again. Code that reads the records must know for itself which file was bound last, because the
// keys, initial values and rules are the same for both.
const tables::TableDecl& ExerciseMasterHeaderTable();

// The tables of this group for the dictionary: T(label, prefix, RecordType, declFunction).
#define LEXO_BOOK_TABLES(T) \
  T(Lexo_BookTitle,       MAIC, Lexo_BookTitleRecord,       Lexo_BookTitleTable) \
  T(Lexo_BookLesson,      VOHC, Lexo_BookLessonRecord,      Lexo_BookLessonTable) \
  T(ExerciseMasterHeader, HEAD, ExerciseMasterHeaderRecord, ExerciseMasterHeaderTable)

// Each record type is put together from its declaration function, its layout and its keys. The
// layout macro is used here and again in the declaration function, through LEXO_FIELDS_OF and
// LEXO_MEMOS_OF, so one edit of a layout reaches both the members and the stored description, and
// the two cannot drift apart. The key names have no such single source, since the function writes
// them out again. The type and function names must also agree with the ones in LEXO_BOOK_TABLES,
// so a new table needs a line in both places.
LEXO_RECORD(Lexo_BookTitleRecord, Lexo_BookTitleTable, LEXO_BOOKTITLE_LAYOUT, LEXO_BOOKTITLE_KEYS)
LEXO_RECORD(Lexo_BookLessonRecord, Lexo_BookLessonTable, LEXO_BOOKLESSON_LAYOUT, LEXO_BOOKLESSON_KEYS)
LEXO_RECORD(ExerciseMasterHeaderRecord, ExerciseMasterHeaderTable, LEXO_EXERCISEMASTERHEADER_LAYOUT,
            LEXO_EXERCISEMASTERHEADER_KEYS)

// Program paths (data drive, data root, folder and name) of the exercise-header files: the
// lessons' file, which the lesson menu and the selection screen bind, and the grammar tutor's
// file of one learn language ("1" to "8"), which the selection screen binds before the tutor.
QString exerciseHeaderFileName();
// Only builds the name: it does not set the global, look for the file or check that the code is
// one of the eight. The caller passes a single character, such as the value of GLO.LanguageLearn,
// and stores the result in GLO:F_ExerciseMasterHeader before opening the table. A blank code still
// gives a name, one with a blank before the extension, so a language that has not been chosen
// shows up only when that file is opened.
QString grammarExerciseFileName(const QString& learnCode);

}  // namespace lexo::dictionary
