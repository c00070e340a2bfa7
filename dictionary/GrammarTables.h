// The grammar tutor's tables and the two note tables: word types, grammar topics, teacher notes
// and the learner's own notes, with the names of their files.
//
// What must stay true:
// - The word-type file is shared with the translator's tool: this program's layout is the
//   tool's (version 26) plus the last field VOW:ShowInDic (version 27).  The shared columns keep
//   their names, types and order in both declarations, so each program can open, and write, the
//   file after the other one has.
// - A learner's own note is numbered one above the highest number in its file, never by the
//   count of notes, so a number freed by a delete is not handed out twice.
#pragma once

#include "TableMacros.h"
#include "platform/tables/FileManager.h"

#include <QString>

namespace lexo::dictionary {

using namespace ::lexo::tables::type;

// clang-format off
// The columns the translator's tool shares (its version-26 layout), then this program's own.
#define LEXO_WORDTYPE_SHARED_FIELDS(FIELD, MEMO) \
  FIELD(REFERENCE,  "VOW:REFERENCE",  STRING(3), 1) \
  FIELD(WORDSAY1,   "VOW:WORDSAY1",   STRING(20), 1) \
  FIELD(WORDSAY2,   "VOW:WORDSAY2",   STRING(20), 1) \
  FIELD(WORDSAY3,   "VOW:WORDSAY3",   STRING(20), 1) \
  FIELD(WORDSAY4,   "VOW:WORDSAY4",   STRING(20), 1) \
  FIELD(WORDSAY5,   "VOW:WORDSAY5",   STRING(20), 1) \
  FIELD(WORDSAY6,   "VOW:WORDSAY6",   STRING(20), 1) \
  FIELD(WORDSAY7,   "VOW:WORDSAY7",   STRING(20), 1) \
  FIELD(WORDSAY8,   "VOW:WORDSAY8",   STRING(20), 1) \
  FIELD(WORDSAY9,   "VOW:WORDSAY9",   STRING(20), 1) \
  FIELD(WORDSAY10,  "VOW:WORDSAY10",  STRING(20), 1) \
  FIELD(WORDDETAIL, "VOW:WORDDETAIL", STRING(100), 1) \
  FIELD(BRACKETA,   "VOW:BRACKETA",   STRING(3), 1) \
  FIELD(BRACKETB,   "VOW:BRACKETB",   STRING(3), 1) \
  FIELD(BRACKETC,   "VOW:BRACKETC",   STRING(3), 1) \
  FIELD(BRACKETD,   "VOW:BRACKETD",   STRING(3), 1) \
  FIELD(BRACKETE,   "VOW:BRACKETE",   STRING(3), 1) \
  FIELD(BRACKETF,   "VOW:BRACKETF",   STRING(3), 1) \
  FIELD(BRACKETG,   "VOW:BRACKETG",   STRING(3), 1) \
  FIELD(TENSE1,     "VOW:TENSE1",     STRING(100), 1) \
  FIELD(TENSE2,     "VOW:TENSE2",     STRING(100), 1) \
  FIELD(TENSE3,     "VOW:TENSE3",     STRING(100), 1) \
  FIELD(TENSE4,     "VOW:TENSE4",     STRING(100), 1) \
  FIELD(TENSE5,     "VOW:TENSE5",     STRING(100), 1) \
  FIELD(TENSE6,     "VOW:TENSE6",     STRING(100), 1) \
  FIELD(TENSE7,     "VOW:TENSE7",     STRING(100), 1) \
  FIELD(TENSE8,     "VOW:TENSE8",     STRING(100), 1) \
  FIELD(LAN1A,      "VOW:LAN1A",      STRING(20), 1) \
  FIELD(LAN1B,      "VOW:LAN1B",      STRING(30), 1) \
  FIELD(LAN1C,      "VOW:LAN1C",      STRING(20), 1) \
  FIELD(LAN1D,      "VOW:LAN1D",      STRING(25), 1) \
  FIELD(LAN1E,      "VOW:LAN1E",      STRING(30), 1) \
  FIELD(LAN1F,      "VOW:LAN1F",      STRING(30), 1) \
  FIELD(LAN1G,      "VOW:LAN1G",      STRING(30), 1) \
  FIELD(LAN1H,      "VOW:LAN1H",      STRING(20), 1) \
  FIELD(LAN1I,      "VOW:LAN1I",      STRING(100), 1) \
  FIELD(LAN1J,      "VOW:LAN1J",      STRING(20), 1) \
  FIELD(LAN1K,      "VOW:LAN1K",      STRING(40), 1) \
  FIELD(LAN1L,      "VOW:LAN1L",      STRING(100), 1) \
  FIELD(LAN1M,      "VOW:LAN1M",      STRING(100), 1) \
  FIELD(LAN2A,      "VOW:LAN2A",      STRING(20), 1) \
  FIELD(LAN2B,      "VOW:LAN2B",      STRING(30), 1) \
  FIELD(LAN2C,      "VOW:LAN2C",      STRING(20), 1) \
  FIELD(LAN2D,      "VOW:LAN2D",      STRING(25), 1) \
  FIELD(LAN2E,      "VOW:LAN2E",      STRING(30), 1) \
  FIELD(LAN2F,      "VOW:LAN2F",      STRING(30), 1) \
  FIELD(LAN2G,      "VOW:LAN2G",      STRING(30), 1) \
  FIELD(LAN2H,      "VOW:LAN2H",      STRING(20), 1) \
  FIELD(LAN2I,      "VOW:LAN2I",      STRING(100), 1) \
  FIELD(LAN2J,      "VOW:LAN2J",      STRING(20), 1) \
  FIELD(LAN2K,      "VOW:LAN2K",      STRING(40), 1) \
  FIELD(LAN2L,      "VOW:LAN2L",      STRING(100), 1) \
  FIELD(LAN2M,      "VOW:LAN2M",      STRING(100), 1) \
  FIELD(LAN3A,      "VOW:LAN3A",      STRING(20), 1) \
  FIELD(LAN3B,      "VOW:LAN3B",      STRING(30), 1) \
  FIELD(LAN3C,      "VOW:LAN3C",      STRING(20), 1) \
  FIELD(LAN3D,      "VOW:LAN3D",      STRING(25), 1) \
  FIELD(LAN3E,      "VOW:LAN3E",      STRING(30), 1) \
  FIELD(LAN3F,      "VOW:LAN3F",      STRING(30), 1) \
  FIELD(LAN3G,      "VOW:LAN3G",      STRING(30), 1) \
  FIELD(LAN3H,      "VOW:LAN3H",      STRING(20), 1) \
  FIELD(LAN3I,      "VOW:LAN3I",      STRING(100), 1) \
  FIELD(LAN3J,      "VOW:LAN3J",      STRING(20), 1) \
  FIELD(LAN3K,      "VOW:LAN3K",      STRING(40), 1) \
  FIELD(LAN3L,      "VOW:LAN3L",      STRING(100), 1) \
  FIELD(LAN3M,      "VOW:LAN3M",      STRING(100), 1) \
  FIELD(LAN4A,      "VOW:LAN4A",      STRING(20), 1) \
  FIELD(LAN4B,      "VOW:LAN4B",      STRING(30), 1) \
  FIELD(LAN4C,      "VOW:LAN4C",      STRING(20), 1) \
  FIELD(LAN4D,      "VOW:LAN4D",      STRING(25), 1) \
  FIELD(LAN4E,      "VOW:LAN4E",      STRING(30), 1) \
  FIELD(LAN4F,      "VOW:LAN4F",      STRING(30), 1) \
  FIELD(LAN4G,      "VOW:LAN4G",      STRING(30), 1) \
  FIELD(LAN4H,      "VOW:LAN4H",      STRING(20), 1) \
  FIELD(LAN4I,      "VOW:LAN4I",      STRING(100), 1) \
  FIELD(LAN4J,      "VOW:LAN4J",      STRING(20), 1) \
  FIELD(LAN4K,      "VOW:LAN4K",      STRING(40), 1) \
  FIELD(LAN4L,      "VOW:LAN4L",      STRING(100), 1) \
  FIELD(LAN4M,      "VOW:LAN4M",      STRING(100), 1) \
  FIELD(LAN5A,      "VOW:LAN5A",      STRING(20), 1) \
  FIELD(LAN5B,      "VOW:LAN5B",      STRING(30), 1) \
  FIELD(LAN5C,      "VOW:LAN5C",      STRING(20), 1) \
  FIELD(LAN5D,      "VOW:LAN5D",      STRING(25), 1) \
  FIELD(LAN5E,      "VOW:LAN5E",      STRING(30), 1) \
  FIELD(LAN5F,      "VOW:LAN5F",      STRING(30), 1) \
  FIELD(LAN5G,      "VOW:LAN5G",      STRING(30), 1) \
  FIELD(LAN5H,      "VOW:LAN5H",      STRING(20), 1) \
  FIELD(LAN5I,      "VOW:LAN5I",      STRING(100), 1) \
  FIELD(LAN5J,      "VOW:LAN5J",      STRING(20), 1) \
  FIELD(LAN5K,      "VOW:LAN5K",      STRING(40), 1) \
  FIELD(LAN5L,      "VOW:LAN5L",      STRING(100), 1) \
  FIELD(LAN5M,      "VOW:LAN5M",      STRING(100), 1) \
  FIELD(LAN6A,      "VOW:LAN6A",      STRING(20), 1) \
  FIELD(LAN6B,      "VOW:LAN6B",      STRING(30), 1) \
  FIELD(LAN6C,      "VOW:LAN6C",      STRING(20), 1) \
  FIELD(LAN6D,      "VOW:LAN6D",      STRING(25), 1) \
  FIELD(LAN6E,      "VOW:LAN6E",      STRING(30), 1) \
  FIELD(LAN6F,      "VOW:LAN6F",      STRING(30), 1) \
  FIELD(LAN6G,      "VOW:LAN6G",      STRING(30), 1) \
  FIELD(LAN6H,      "VOW:LAN6H",      STRING(20), 1) \
  FIELD(LAN6I,      "VOW:LAN6I",      STRING(100), 1) \
  FIELD(LAN6J,      "VOW:LAN6J",      STRING(20), 1) \
  FIELD(LAN6K,      "VOW:LAN6K",      STRING(40), 1) \
  FIELD(LAN6L,      "VOW:LAN6L",      STRING(100), 1) \
  FIELD(LAN6M,      "VOW:LAN6M",      STRING(100), 1) \
  FIELD(LAN7A,      "VOW:LAN7A",      STRING(20), 1) \
  FIELD(LAN7B,      "VOW:LAN7B",      STRING(30), 1) \
  FIELD(LAN7C,      "VOW:LAN7C",      STRING(20), 1) \
  FIELD(LAN7D,      "VOW:LAN7D",      STRING(25), 1) \
  FIELD(LAN7E,      "VOW:LAN7E",      STRING(30), 1) \
  FIELD(LAN7F,      "VOW:LAN7F",      STRING(30), 1) \
  FIELD(LAN7G,      "VOW:LAN7G",      STRING(30), 1) \
  FIELD(LAN7H,      "VOW:LAN7H",      STRING(20), 1) \
  FIELD(LAN7I,      "VOW:LAN7I",      STRING(100), 1) \
  FIELD(LAN7J,      "VOW:LAN7J",      STRING(20), 1) \
  FIELD(LAN7K,      "VOW:LAN7K",      STRING(40), 1) \
  FIELD(LAN7L,      "VOW:LAN7L",      STRING(100), 1) \
  FIELD(LAN7M,      "VOW:LAN7M",      STRING(100), 1) \
  FIELD(LAN8A,      "VOW:LAN8A",      STRING(20), 1) \
  FIELD(LAN8B,      "VOW:LAN8B",      STRING(30), 1) \
  FIELD(LAN8C,      "VOW:LAN8C",      STRING(20), 1) \
  FIELD(LAN8D,      "VOW:LAN8D",      STRING(25), 1) \
  FIELD(LAN8E,      "VOW:LAN8E",      STRING(30), 1) \
  FIELD(LAN8F,      "VOW:LAN8F",      STRING(30), 1) \
  FIELD(LAN8G,      "VOW:LAN8G",      STRING(30), 1) \
  FIELD(LAN8H,      "VOW:LAN8H",      STRING(30), 1) \
  FIELD(LAN8I,      "VOW:LAN8I",      STRING(100), 1) \
  FIELD(LAN8J,      "VOW:LAN8J",      STRING(30), 1) \
  FIELD(LAN8K,      "VOW:LAN8K",      STRING(40), 1) \
  FIELD(LAN8L,      "VOW:LAN8L",      STRING(100), 1) \
  FIELD(LAN8M,      "VOW:LAN8M",      STRING(100), 1)
#define LEXO_WORDTYPE_MEMOS(FIELD, MEMO) \
  MEMO(Info1,      "VOW:Info1",      250) \
  MEMO(Info2,      "VOW:Info2",      250) \
  MEMO(Info3,      "VOW:Info3",      250) \
  MEMO(Info4,      "VOW:Info4",      250) \
  MEMO(Info5,      "VOW:Info5",      250) \
  MEMO(Info6,      "VOW:Info6",      250) \
  MEMO(Info7,      "VOW:Info7",      250) \
  MEMO(Info8,      "VOW:Info8",      250)
#define LEXO_WORDTYPE_LAYOUT(FIELD, MEMO) \
  LEXO_WORDTYPE_SHARED_FIELDS(FIELD, MEMO) \
  FIELD(ShowInDic,  "VOW:ShowInDic",  BYTE, 1) \
  LEXO_WORDTYPE_MEMOS(FIELD, MEMO)
#define LEXO_WORDTYPEV26_LAYOUT(FIELD, MEMO) \
  LEXO_WORDTYPE_SHARED_FIELDS(FIELD, MEMO) \
  LEXO_WORDTYPE_MEMOS(FIELD, MEMO)

#define LEXO_WORDTYPE1_LAYOUT(FIELD, MEMO) \
  FIELD(Reference,       "VOW1:Reference",       STRING(3), 1) \
  FIELD(WordType,        "VOW1:WordType",        STRING(3), 1) \
  FIELD(WORDDETAIL,      "VOW1:WORDDETAIL",      STRING(80), 1) \
  FIELD(NUMBER,          "VOW1:NUMBER",          BYTE, 1) \
  FIELD(ACTIVE,          "VOW1:ACTIVE",          BYTE, 1) \
  FIELD(ORDER,           "VOW1:ORDER",           SHORT, 1) \
  FIELD(GRAMMARPATTERN,  "VOW1:GRAMMARPATTERN",  STRING(30), 1) \
  FIELD(GRAMMARPATTERN2, "VOW1:GRAMMARPATTERN2", STRING(30), 1) \
  MEMO(Notes1,          "VOW1:Notes1",          1000) \
  MEMO(Notes2,          "VOW1:Notes2",          1000) \
  MEMO(Notes3,          "VOW1:Notes3",          1000) \
  MEMO(Notes4,          "VOW1:Notes4",          1000) \
  MEMO(Notes5,          "VOW1:Notes5",          1000) \
  MEMO(Notes6,          "VOW1:Notes6",          1000) \
  MEMO(Notes7,          "VOW1:Notes7",          1000) \
  MEMO(Notes8,          "VOW1:Notes8",          1000) \
  MEMO(NotesOwn,        "VOW1:NotesOwn",        1000) \
  MEMO(Grammar,         "VOW1:Grammar",         5000)

#define LEXO_TEACHER_NOTES_LAYOUT(FIELD, MEMO) \
  FIELD(NO,          "VOTN:NO",          SHORT, 1) \
  FIELD(HEADER,      "VOTN:HEADER",      STRING(80), 1) \
  FIELD(LANGUAGEIS,  "VOTN:LANGUAGEIS",  STRING(24), 1) \
  FIELD(Type,        "VOTN:Type",        STRING(1), 1) \
  FIELD(NOPRINTBOOK, "VOTN:NOPRINTBOOK", BYTE, 1) \
  FIELD(TEACHER1,    "VOTN:TEACHER1",    CSTRING(1000), 1) \
  FIELD(TEACHER2,    "VOTN:TEACHER2",    CSTRING(1000), 1) \
  FIELD(TEACHER3,    "VOTN:TEACHER3",    CSTRING(1000), 1) \
  FIELD(TEACHER4,    "VOTN:TEACHER4",    CSTRING(1000), 1) \
  FIELD(TEACHER5,    "VOTN:TEACHER5",    CSTRING(1000), 1) \
  FIELD(TEACHER6,    "VOTN:TEACHER6",    CSTRING(1000), 1) \
  FIELD(TEACHER7,    "VOTN:TEACHER7",    CSTRING(1000), 1) \
  FIELD(TEACHER8,    "VOTN:TEACHER8",    CSTRING(1000), 1) \
  FIELD(IMAGE,       "VOTN:IMAGE",       STRING(50), 1) \
  FIELD(IMAGEIS,     "VOTN:IMAGEIS",     STRING(1), 1) \
  MEMO(Memo,        "VOTN:Memo",        5000) \
  MEMO(MyNotes,     "VOTN:MyNotes",     5000)

#define LEXO_STUDENT_NOTES_LAYOUT(FIELD, MEMO) \
  FIELD(NO,             "VOTNS:NO",             SHORT, 1) \
  FIELD(HEADER,         "VOTNS:HEADER",         STRING(100), 1) \
  FIELD(TRANSFERHEADER, "VOTNS:TRANSFERHEADER", STRING(100), 1) \
  FIELD(LANGUAGEIS,     "VOTNS:LANGUAGEIS",     STRING(12), 1) \
  FIELD(IMAGE,          "VOTNS:IMAGE",          STRING(50), 1) \
  FIELD(TOPICAZ,        "VOTNS:TOPICAZ",        CSTRING(500), 1) \
  FIELD(TITLEHEADER,    "VOTNS:TITLEHEADER",    STRING(100), 1) \
  FIELD(REFERENCE,      "VOTNS:REFERENCE",      STRING(1), 1) \
  FIELD(SUBTHEMENO,     "VOTNS:SUBTHEMENO",     SHORT, 1) \
  FIELD(HAVEMAILED,     "VOTNS:HAVEMAILED",     BYTE, 1) \
  FIELD(MYMAILNOTE,     "VOTNS:MYMAILNOTE",     STRING(200), 1) \
  FIELD(NOTEDATE,       "VOTNS:NOTEDATE",       LONG, 1) \
  MEMO(Memo,           "VOTNS:Memo",           2000)

#define LEXO_WORDTYPE_KEYS(KEY) \
  KEY(RefKey,      "VOW:RefKey") \
  KEY(Description, "VOW:Description")

#define LEXO_WORDTYPE1_KEYS(KEY) \
  KEY(RefKey,      "VOW1:RefKey") \
  KEY(GrammarKey,  "VOW1:GrammarKey") \
  KEY(NumberKey,   "VOW1:NumberKey") \
  KEY(ORDERKEY,    "VOW1:ORDERKEY") \
  KEY(Description, "VOW1:Description")

#define LEXO_TEACHER_NOTES_KEYS(KEY) \
  KEY(NoKey,    "VOTN:NoKey") \
  KEY(TopicKey, "VOTN:TopicKey") \
  KEY(TypeKey,  "VOTN:TypeKey")

#define LEXO_STUDENT_NOTES_KEYS(KEY) \
  KEY(NoKey,          "VOTNS:NoKey") \
  KEY(TopicKey,       "VOTNS:TopicKey") \
  KEY(UniqueReferKey, "VOTNS:UniqueReferKey") \
  KEY(NoteDateKey,    "VOTNS:NoteDateKey")
// clang-format on

const tables::TableDecl& Lexo_WordTypeTable();
// The translator's tool's layout of the same word-type file: every field but the last, version 26.
const tables::TableDecl& Lexo_WordTypeV26Table();
const tables::TableDecl& Lexo_WordType1Table();
const tables::TableDecl& Lexo_Teacher_NotesTable();
const tables::TableDecl& Lexo_Student_NotesTable();

// The tables of this group for the dictionary: T(label, prefix, RecordType, declFunction).
#define LEXO_GRAMMAR_TABLES(T) \
  T(Lexo_WordType,      VOW,   Lexo_WordTypeRecord,      Lexo_WordTypeTable) \
  T(Lexo_WordType1,     VOW1,  Lexo_WordType1Record,     Lexo_WordType1Table) \
  T(Lexo_Teacher_Notes, VOTN,  Lexo_Teacher_NotesRecord, Lexo_Teacher_NotesTable) \
  T(Lexo_Student_Notes, VOTNS, Lexo_Student_NotesRecord, Lexo_Student_NotesTable)

LEXO_RECORD(Lexo_WordTypeRecord, Lexo_WordTypeTable, LEXO_WORDTYPE_LAYOUT, LEXO_WORDTYPE_KEYS)
LEXO_RECORD(Lexo_WordTypeV26Record, Lexo_WordTypeV26Table, LEXO_WORDTYPEV26_LAYOUT, LEXO_WORDTYPE_KEYS)
LEXO_RECORD(Lexo_WordType1Record, Lexo_WordType1Table, LEXO_WORDTYPE1_LAYOUT, LEXO_WORDTYPE1_KEYS)
LEXO_RECORD(Lexo_Teacher_NotesRecord, Lexo_Teacher_NotesTable, LEXO_TEACHER_NOTES_LAYOUT, LEXO_TEACHER_NOTES_KEYS)
LEXO_RECORD(Lexo_Student_NotesRecord, Lexo_Student_NotesTable, LEXO_STUDENT_NOTES_LAYOUT, LEXO_STUDENT_NOTES_KEYS)

// File names as the procedures set them, from the data drive and GLO.UserDir.
// The one word-type file of the course: "\LexoMain\WordType.tps".
QString wordTypeFileName();
// The grammar topics of a learn language: "\LexoMain\WordTyp" & code & ".tps".
QString wordType1FileName(const QString& learnLanguage);
// The teacher's notes of a lesson: "\LexoBook\T" & lesson & "N" & learn code & ".NOT".
QString lessonTeacherNotesFileName(int headNumber, const QString& learnLanguage);
// The teacher's notes of an exercise: the header's HEAD:FileNameNotes holds the path from
// ":\ZVQ_Main" on, so only the data drive goes in front.
QString exerciseTeacherNotesFileName(const QString& headerFileNameNotes);
// The learner's own notes after logon, before a lesson is chosen: "\MyLexo\" & user & ".not".
QString studentNotesLogonFileName(const QString& userId);
// The learner's own notes for a language pair, once a lesson is chosen:
// "\MyLexo\STU" & user & "H" & home code & "L" & learn code & "N.tps".
QString studentNotesFileName(const QString& userId, const QString& languageHome, const QString& languageLearn);

// The number for a new own note (VOTNS:NO): one above the highest number in the open file
// (1 for an empty file), put into the manager's buffer and returned.  Counting the notes instead
// repeats a number still in use once a note has been deleted, and the add then fails as a
// duplicate.  The number is the one priming gives, so if another context takes it first the
// insert moves on to the next free one.
int nextStudentNoteNumber(tables::FileManager& notes);

}  // namespace lexo::dictionary
