// The content of a lesson's dialogue, story and comprehension questions, one file per lesson
// and kind, and the discussion topics of every lesson in one file.
//
// What must stay true: the record images keep every field at its stored offset, including the
// fields nothing here reads, because the course files carry them.  The file of a dialogue, story
// or question set changes with the lesson: close the table, set its name value from the
// functions below, open it again.  Columns with a letter A to H (or element n of an array) hold
// the text in language "1" to "8".
#pragma once

#include "TableMacros.h"

#include <QString>

namespace lexo::dictionary {

using namespace ::lexo::tables::type;

// clang-format off
#define LEXO_DIALOGUES_LAYOUT(FIELD, MEMO) \
  FIELD(Number,       "DIA:Number",       BYTE, 1) \
  FIELD(PERSON1,      "DIA:PERSON1",      STRING(20), 1) \
  FIELD(PERSON2,      "DIA:PERSON2",      STRING(20), 1) \
  FIELD(TEACHERON,    "DIA:TEACHERON",    BYTE, 1) \
  FIELD(TEACHERA,     "DIA:TEACHERA",     STRING(500), 1) \
  FIELD(TEACHERB,     "DIA:TEACHERB",     STRING(500), 1) \
  FIELD(TEACHERC,     "DIA:TEACHERC",     STRING(500), 1) \
  FIELD(TEACHERD,     "DIA:TEACHERD",     STRING(500), 1) \
  FIELD(TEACHERE,     "DIA:TEACHERE",     STRING(500), 1) \
  FIELD(TEACHERF,     "DIA:TEACHERF",     STRING(500), 1) \
  FIELD(TEACHERG,     "DIA:TEACHERG",     STRING(500), 1) \
  FIELD(TEACHERH,     "DIA:TEACHERH",     STRING(500), 1) \
  FIELD(TEACHERI,     "DIA:TEACHERI",     STRING(200), 1) \
  FIELD(TEACHERJ,     "DIA:TEACHERJ",     STRING(200), 1) \
  FIELD(IMAGE,        "DIA:IMAGE",        CSTRING(60), 1) \
  FIELD(IMAGEDIRECT,  "DIA:IMAGEDIRECT",  CSTRING(20), 1) \
  FIELD(ShowPerson,   "DIA:ShowPerson",   STRING(1), 1) \
  FIELD(ImageDisplay, "DIA:ImageDisplay", STRING(1), 1) \
  MEMO(StoryA1,       "DIA:StoryA1",      1000) \
  MEMO(StoryA2,       "DIA:StoryA2",      1000) \
  MEMO(StoryB1,       "DIA:StoryB1",      1000) \
  MEMO(StoryB2,       "DIA:StoryB2",      1000) \
  MEMO(StoryC1,       "DIA:StoryC1",      1000) \
  MEMO(StoryC2,       "DIA:StoryC2",      1000) \
  MEMO(StoryD1,       "DIA:StoryD1",      1000) \
  MEMO(StoryD2,       "DIA:StoryD2",      1000) \
  MEMO(StoryE1,       "DIA:StoryE1",      1000) \
  MEMO(StoryE2,       "DIA:StoryE2",      1000) \
  MEMO(StoryF1,       "DIA:StoryF1",      1000) \
  MEMO(StoryF2,       "DIA:StoryF2",      1000) \
  MEMO(StoryG1,       "DIA:StoryG1",      1000) \
  MEMO(StoryG2,       "DIA:StoryG2",      1000) \
  MEMO(StoryH1,       "DIA:StoryH1",      1000) \
  MEMO(StoryH2,       "DIA:StoryH2",      1000) \
  MEMO(StoryI1,       "DIA:StoryI1",      500) \
  MEMO(StoryI2,       "DIA:StoryI2",      500) \
  MEMO(VisioComment,  "DIA:VisioComment", 500) \
  MEMO(Reserve,       "DIA:Reserve",      500) \
  MEMO(StudentA,      "DIA:StudentA",     500) \
  MEMO(StudentB,      "DIA:StudentB",     500)

#define LEXO_STORYBOOK_LAYOUT(FIELD, MEMO) \
  FIELD(Number,       "STO:Number",       BYTE, 1) \
  FIELD(TEACHERON,    "STO:TEACHERON",    BYTE, 1) \
  FIELD(IMAGE,        "STO:IMAGE",        CSTRING(60), 1) \
  FIELD(IMAGEDIRECT,  "STO:IMAGEDIRECT",  CSTRING(20), 1) \
  FIELD(ImageDisplay, "STO:ImageDisplay", STRING(1), 1) \
  MEMO(StoryA,        "STO:StoryA",       5000) \
  MEMO(StoryB,        "STO:StoryB",       5000) \
  MEMO(StoryC,        "STO:StoryC",       5000) \
  MEMO(StoryD,        "STO:StoryD",       5000) \
  MEMO(StoryE,        "STO:StoryE",       5000) \
  MEMO(StoryF,        "STO:StoryF",       8000) \
  MEMO(StoryG,        "STO:StoryG",       8000) \
  MEMO(StoryH,        "STO:StoryH",       5000) \
  MEMO(StoryI,        "STO:StoryI",       5000) \
  MEMO(VisioComment,  "STO:VisioComment", 5000) \
  MEMO(TeacherA,      "STO:TeacherA",     500) \
  MEMO(TeacherB,      "STO:TeacherB",     500) \
  MEMO(TeacherC,      "STO:TeacherC",     500) \
  MEMO(TeacherD,      "STO:TeacherD",     500) \
  MEMO(TeacherE,      "STO:TeacherE",     500) \
  MEMO(TeacherF,      "STO:TeacherF",     1000) \
  MEMO(TeacherG,      "STO:TeacherG",     1000) \
  MEMO(TeacherH,      "STO:TeacherH",     500) \
  MEMO(TeacherI,      "STO:TeacherI",     500) \
  MEMO(TeacherJ,      "STO:TeacherJ",     500) \
  MEMO(StoryStudent,  "STO:StoryStudent", 1000)

#define LEXO_STORYBOOKCOMPREHENSION_LAYOUT(FIELD, MEMO) \
  FIELD(NUMBER,        "STC:NUMBER",        BYTE, 1) \
  FIELD(QUESTIONA,     "STC:QUESTIONA",     STRING(60), 1) \
  FIELD(QUESTIONB,     "STC:QUESTIONB",     STRING(60), 1) \
  FIELD(QUESTIONC,     "STC:QUESTIONC",     STRING(60), 1) \
  FIELD(QUESTIOND,     "STC:QUESTIOND",     STRING(60), 1) \
  FIELD(QUESTIONE,     "STC:QUESTIONE",     STRING(60), 1) \
  FIELD(QUESTIONF,     "STC:QUESTIONF",     STRING(60), 1) \
  FIELD(QUESTIONG,     "STC:QUESTIONG",     STRING(60), 1) \
  FIELD(QUESTIONH,     "STC:QUESTIONH",     STRING(60), 1) \
  FIELD(AnswerCorrect, "STC:AnswerCorrect", STRING(60), 8) \
  FIELD(AnswerDummy1,  "STC:AnswerDummy1",  STRING(60), 8) \
  FIELD(ANSWERDUMMY2,  "STC:ANSWERDUMMY2",  STRING(60), 8) \
  FIELD(ANSWERDUMMY3,  "STC:ANSWERDUMMY3",  STRING(60), 8) \
  FIELD(SAYBEFORE,     "STC:SAYBEFORE",     STRING(300), 8) \
  FIELD(SAYAFTER,      "STC:SAYAFTER",      STRING(300), 8) \
  FIELD(STUANSWER,     "STC:STUANSWER",     STRING(60), 1) \
  FIELD(Active,        "STC:Active",        BYTE, 1)

#define LEXO_DISCUSSIONTOPICS_LAYOUT(FIELD, MEMO) \
  FIELD(NUMBER,     "DIS:NUMBER",     SHORT, 1) \
  FIELD(SUBTHEMENO, "DIS:SUBTHEMENO", SHORT, 1) \
  FIELD(REFERENCE,  "DIS:REFERENCE",  STRING(1), 1) \
  FIELD(POINTA,     "DIS:POINTA",     STRING(100), 1) \
  FIELD(POINTB,     "DIS:POINTB",     STRING(100), 1) \
  FIELD(POINTC,     "DIS:POINTC",     STRING(100), 1) \
  FIELD(POINTD,     "DIS:POINTD",     STRING(100), 1) \
  FIELD(POINTE,     "DIS:POINTE",     STRING(100), 1) \
  FIELD(POINTF,     "DIS:POINTF",     STRING(100), 1) \
  FIELD(POINTG,     "DIS:POINTG",     STRING(100), 1) \
  FIELD(POINTH,     "DIS:POINTH",     STRING(100), 1) \
  MEMO(TopicA,      "DIS:TopicA",     1000) \
  MEMO(TopicB,      "DIS:TopicB",     1000) \
  MEMO(TopicC,      "DIS:TopicC",     1000) \
  MEMO(TopicD,      "DIS:TopicD",     1000) \
  MEMO(Topice,      "DIS:Topice",     1000) \
  MEMO(TopicF,      "DIS:TopicF",     1000) \
  MEMO(TopicG,      "DIS:TopicG",     1000) \
  MEMO(TopicH,      "DIS:TopicH",     1000)

#define LEXO_DIALOGUES_KEYS(KEY) \
  KEY(NO, "DIA:NO")
#define LEXO_STORYBOOK_KEYS(KEY) \
  KEY(NO, "STO:NO")
#define LEXO_STORYBOOKCOMPREHENSION_KEYS(KEY) \
  KEY(NUMBERKEY, "STC:NUMBERKEY") \
  KEY(AKEY,      "STC:AKEY") \
  KEY(BKEY,      "STC:BKEY") \
  KEY(CKEY,      "STC:CKEY") \
  KEY(DKEY,      "STC:DKEY") \
  KEY(EKEY,      "STC:EKEY") \
  KEY(FKEY,      "STC:FKEY") \
  KEY(GKEY,      "STC:GKEY") \
  KEY(HKEY,      "STC:HKEY")
#define LEXO_DISCUSSIONTOPICS_KEYS(KEY) \
  KEY(NumberKey, "DIS:NumberKey")
// clang-format on

const tables::TableDecl& DialoguesTable();
const tables::TableDecl& StoryBookTable();
const tables::TableDecl& StorybookComprehensionTable();
const tables::TableDecl& DiscussionTopicsTable();

// The tables of this group for the dictionary: T(label, prefix, RecordType, declFunction).
#define LEXO_LESSON_TEXT_TABLES(T) \
  T(Dialogues,              DIA, DialoguesRecord,              DialoguesTable) \
  T(StoryBook,              STO, StoryBookRecord,              StoryBookTable) \
  T(StorybookComprehension, STC, StorybookComprehensionRecord, StorybookComprehensionTable) \
  T(DiscussionTopics,       DIS, DiscussionTopicsRecord,       DiscussionTopicsTable)

LEXO_RECORD(DialoguesRecord, DialoguesTable, LEXO_DIALOGUES_LAYOUT, LEXO_DIALOGUES_KEYS)
LEXO_RECORD(StoryBookRecord, StoryBookTable, LEXO_STORYBOOK_LAYOUT, LEXO_STORYBOOK_KEYS)
LEXO_RECORD(StorybookComprehensionRecord, StorybookComprehensionTable, LEXO_STORYBOOKCOMPREHENSION_LAYOUT,
            LEXO_STORYBOOKCOMPREHENSION_KEYS)
LEXO_RECORD(DiscussionTopicsRecord, DiscussionTopicsTable, LEXO_DISCUSSIONTOPICS_LAYOUT, LEXO_DISCUSSIONTOPICS_KEYS)

// The program paths of a lesson's files (data drive, data folder, "\LexoMain\" and the name with
// the lesson number as decimal text), for the name values GLO:F_Dialogues, GLO:F_StoryBook and
// GLO:F_StorybookComprehension.
QString dialoguesFileName(int lesson);
QString storyBookFileName(int lesson);
// The question set of a lesson by the list selector: "S" story, "D" dialogue, "P" picture book.
// Any other letter gives an empty text: the caller then leaves the name value as it is.
QString storybookComprehensionFileName(const QString& kind, int lesson);

}  // namespace lexo::dictionary
