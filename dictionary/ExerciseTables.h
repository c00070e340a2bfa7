// The question tables of the exercises: multiple choice, hybrid question and answer, and
// structure drills, with the names of their files.
//
// What must stay true: the layouts are the stored record images field for field, and the
// question numbers of the multiple-choice and hybrid tables stay within 0 .. 250 when written
// through the manager (a hybrid number is a BYTE, so 251 to 255 fit the field but not the rule).
#pragma once

#include "TableMacros.h"

#include <QString>

namespace lexo::dictionary {

using namespace ::lexo::tables::type;

// clang-format off
#define LEXO_EXERCISEMULTICHOICE_LEXO_LAYOUT(FIELD, MEMO) \
  FIELD(NUMBER,         "MUC1:NUMBER",         SHORT, 1) \
  FIELD(MULTI,          "MUC1:MULTI",          BYTE, 1) \
  FIELD(QUESTIONIS,     "MUC1:QUESTIONIS",     STRING(100), 1) \
  FIELD(QUESTIONA,      "MUC1:QUESTIONA",      STRING(100), 1) \
  FIELD(QUESTIONB,      "MUC1:QUESTIONB",      STRING(100), 1) \
  FIELD(QUESTIONC,      "MUC1:QUESTIONC",      STRING(100), 1) \
  FIELD(QUESTIOND,      "MUC1:QUESTIOND",      STRING(100), 1) \
  FIELD(QUESTIONE,      "MUC1:QUESTIONE",      STRING(100), 1) \
  FIELD(QUESTIONF,      "MUC1:QUESTIONF",      STRING(100), 1) \
  FIELD(QUESTIONG,      "MUC1:QUESTIONG",      STRING(100), 1) \
  FIELD(QUESTIONH,      "MUC1:QUESTIONH",      STRING(100), 1) \
  FIELD(ANSWER1CORRECT, "MUC1:ANSWER1CORRECT", BYTE, 1) \
  FIELD(ANSWER2CORRECT, "MUC1:ANSWER2CORRECT", BYTE, 1) \
  FIELD(ANSWER3CORRECT, "MUC1:ANSWER3CORRECT", BYTE, 1) \
  FIELD(ANSWER4CORRECT, "MUC1:ANSWER4CORRECT", BYTE, 1) \
  FIELD(ANSWER5CORRECT, "MUC1:ANSWER5CORRECT", BYTE, 1) \
  FIELD(ANSWER1USER,    "MUC1:ANSWER1USER",    BYTE, 1) \
  FIELD(ANSWER2USER,    "MUC1:ANSWER2USER",    BYTE, 1) \
  FIELD(ANSWER3USER,    "MUC1:ANSWER3USER",    BYTE, 1) \
  FIELD(ANSWER4USER,    "MUC1:ANSWER4USER",    BYTE, 1) \
  FIELD(ANSWER5USER,    "MUC1:ANSWER5USER",    BYTE, 1) \
  FIELD(LEVEL,          "MUC1:LEVEL",          STRING(1), 1) \
  FIELD(ACTIVE,         "MUC1:ACTIVE",         BYTE, 1) \
  FIELD(TRACER,         "MUC1:TRACER",         BYTE, 1) \
  FIELD(IMAGE1,         "MUC1:IMAGE1",         STRING(50), 1) \
  FIELD(IMAGE2,         "MUC1:IMAGE2",         STRING(50), 1) \
  FIELD(IMAGE3,         "MUC1:IMAGE3",         STRING(50), 1) \
  FIELD(IMAGE4,         "MUC1:IMAGE4",         STRING(50), 1) \
  FIELD(IMAGE5,         "MUC1:IMAGE5",         STRING(50), 1) \
  FIELD(IMAGEDIRECT1,   "MUC1:IMAGEDIRECT1",   CSTRING(20), 1) \
  FIELD(IMAGEDIRECT2,   "MUC1:IMAGEDIRECT2",   CSTRING(20), 1) \
  FIELD(IMAGEDIRECT3,   "MUC1:IMAGEDIRECT3",   CSTRING(20), 1) \
  FIELD(IMAGEDIRECT4,   "MUC1:IMAGEDIRECT4",   CSTRING(20), 1) \
  FIELD(IMAGEDIRECT5,   "MUC1:IMAGEDIRECT5",   CSTRING(20), 1) \
  FIELD(IMAGEPOSITION1, "MUC1:IMAGEPOSITION1", STRING(1), 1) \
  FIELD(IMAGEPOSITION2, "MUC1:IMAGEPOSITION2", STRING(1), 1) \
  FIELD(IMAGEPOSITION3, "MUC1:IMAGEPOSITION3", STRING(1), 1) \
  FIELD(IMAGEPOSITION4, "MUC1:IMAGEPOSITION4", STRING(1), 1) \
  FIELD(IMAGEPOSITION5, "MUC1:IMAGEPOSITION5", STRING(1), 1) \
  FIELD(SOUND1,         "MUC1:SOUND1",         STRING(50), 1) \
  FIELD(SOUND2,         "MUC1:SOUND2",         STRING(50), 1) \
  FIELD(SOUND3,         "MUC1:SOUND3",         STRING(50), 1) \
  FIELD(SOUND4,         "MUC1:SOUND4",         STRING(50), 1) \
  FIELD(SOUND5,         "MUC1:SOUND5",         STRING(50), 1) \
  FIELD(PLUSSI,         "MUC1:PLUSSI",         BYTE, 1) \
  FIELD(SOUNDANSWER,    "MUC1:SOUNDANSWER",    CSTRING(50), 1) \
  FIELD(SOUNDQUESTION,  "MUC1:SOUNDQUESTION",  CSTRING(50), 1) \
  FIELD(REFERBACK,      "MUC1:REFERBACK",      STRING(40), 1) \
  FIELD(SCORE,          "MUC1:SCORE",          BYTE, 1) \
  MEMO(Teacher,        "MUC1:Teacher",        1000) \
  MEMO(Question,       "MUC1:Question",       1000) \
  MEMO(Answer1,        "MUC1:Answer1",        1000) \
  MEMO(Answer2,        "MUC1:Answer2",        1000) \
  MEMO(Answer3,        "MUC1:Answer3",        1000) \
  MEMO(Answer4,        "MUC1:Answer4",        1000) \
  MEMO(Answer5,        "MUC1:Answer5",        1000)

// The order and sizes of these 45 entries fix the offsets, since the fields lie one after another
// without padding. HYB:QUESTIONIMAGE1 starts at byte 2, and each image with its name takes 50 + 20
// = 70 bytes, so HYB:QUESTIONIMAGE4 starts at 2 + 3 * 70 = 212 and HYB:QUESTIONSOUND1 at 282. The
// whole image is 1861 bytes. The MEMO parameter is unused but keeps the signature equal to that of
// the other layouts. The question sounds are BYTE flags here, while MUC1:SOUND1 to MUC1:SOUND5 are
// 50-character strings.
#define LEXO_HYBRID_LAYOUT(FIELD, MEMO) \
  FIELD(NUMBER,              "HYB:NUMBER",              BYTE, 1) \
  FIELD(MULTI,               "HYB:MULTI",               BYTE, 1) \
  FIELD(QUESTIONIMAGE1,      "HYB:QUESTIONIMAGE1",      CSTRING(50), 1) \
  FIELD(IMAGENAME1,          "HYB:IMAGENAME1",          STRING(20), 1) \
  FIELD(QUESTIONIMAGE2,      "HYB:QUESTIONIMAGE2",      CSTRING(50), 1) \
  FIELD(IMAGENAME2,          "HYB:IMAGENAME2",          STRING(20), 1) \
  FIELD(QUESTIONIMAGE3,      "HYB:QUESTIONIMAGE3",      CSTRING(50), 1) \
  FIELD(IMAGENAME3,          "HYB:IMAGENAME3",          STRING(20), 1) \
  FIELD(QUESTIONIMAGE4,      "HYB:QUESTIONIMAGE4",      CSTRING(50), 1) \
  FIELD(IMAGENAME4,          "HYB:IMAGENAME4",          STRING(20), 1) \
  FIELD(QUESTIONSOUND1,      "HYB:QUESTIONSOUND1",      BYTE, 1) \
  FIELD(QUESTIONSOUND2,      "HYB:QUESTIONSOUND2",      BYTE, 1) \
  FIELD(QUESTIONSOUND3,      "HYB:QUESTIONSOUND3",      BYTE, 1) \
  FIELD(QUESTIONSOUND4,      "HYB:QUESTIONSOUND4",      BYTE, 1) \
  FIELD(PORTRAIT1,           "HYB:PORTRAIT1",           BYTE, 1) \
  FIELD(PORTRAIT2,           "HYB:PORTRAIT2",           BYTE, 1) \
  FIELD(PORTRAIT3,           "HYB:PORTRAIT3",           BYTE, 1) \
  FIELD(PORTRAIT4,           "HYB:PORTRAIT4",           BYTE, 1) \
  FIELD(IMAGEPLUS,           "HYB:IMAGEPLUS",           BYTE, 1) \
  FIELD(HYBRID,              "HYB:HYBRID",              BYTE, 1) \
  FIELD(QUESTIONSHOW,        "HYB:QUESTIONSHOW",        STRING(60), 1) \
  FIELD(QUESTIONSHOWSOUNDON, "HYB:QUESTIONSHOWSOUNDON", BYTE, 1) \
  FIELD(QUESTIONA,           "HYB:QUESTIONA",           STRING(100), 1) \
  FIELD(QUESTIONB,           "HYB:QUESTIONB",           STRING(100), 1) \
  FIELD(QUESTIONC,           "HYB:QUESTIONC",           STRING(100), 1) \
  FIELD(QUESTIOND,           "HYB:QUESTIOND",           STRING(100), 1) \
  FIELD(QUESTIONE,           "HYB:QUESTIONE",           STRING(100), 1) \
  FIELD(QUESTIONF,           "HYB:QUESTIONF",           STRING(100), 1) \
  FIELD(QUESTIONG,           "HYB:QUESTIONG",           STRING(100), 1) \
  FIELD(QUESTIONH,           "HYB:QUESTIONH",           STRING(100), 1) \
  FIELD(ANSWERCORRECT1,      "HYB:ANSWERCORRECT1",      STRING(100), 1) \
  FIELD(ANSWERCORRECT2,      "HYB:ANSWERCORRECT2",      STRING(100), 1) \
  FIELD(ANSWEROK1SOUNDON,    "HYB:ANSWEROK1SOUNDON",    BYTE, 1) \
  FIELD(ANSWEROK2SOUNDON,    "HYB:ANSWEROK2SOUNDON",    BYTE, 1) \
  FIELD(BOTH,                "HYB:BOTH",                BYTE, 1) \
  FIELD(ANSWERDUMMY1,        "HYB:ANSWERDUMMY1",        STRING(100), 1) \
  FIELD(ANSWERDUMMY2,        "HYB:ANSWERDUMMY2",        STRING(100), 1) \
  FIELD(ANSWERDUMMY3,        "HYB:ANSWERDUMMY3",        STRING(100), 1) \
  FIELD(ANSWERDUMMY1SOUNDON, "HYB:ANSWERDUMMY1SOUNDON", BYTE, 1) \
  FIELD(ANSWERDUMMY2SOUNDON, "HYB:ANSWERDUMMY2SOUNDON", BYTE, 1) \
  FIELD(ANSWERDUMMY3SOUNDON, "HYB:ANSWERDUMMY3SOUNDON", BYTE, 1) \
  FIELD(STUANSWER1,          "HYB:STUANSWER1",          STRING(100), 1) \
  FIELD(STUANSWER2,          "HYB:STUANSWER2",          STRING(100), 1) \
  FIELD(Active,              "HYB:Active",              BYTE, 1) \
  FIELD(HASDONE,             "HYB:HASDONE",             BYTE, 1)

// The 68 fields form regular blocks, so offsets can be worked out. The first four take 38 bytes,
// then each letter A to E has eight strings of 20, or 160 bytes: STR:FIELDC3 starts at 38 + 2 *
// 160 + 2 * 20 = 398. The four instruction lines start at 838 and take 100 + 20 + 20 + 8 + 1 = 149
// bytes each, which puts STR:LINE3INSTRUCTION at 1136 and STR:SHOWLINE1 at 1434. The image ends at
// 1834 bytes. The nine memos, STR:Instruction and STR:Instruction1 to STR:Instruction8, come on
// top of that.
#define LEXO_STRUKTURUBUNG_LAYOUT(FIELD, MEMO) \
  FIELD(REFERENCE,        "STR:REFERENCE",        STRING(30), 1) \
  FIELD(LessonFrom,       "STR:LessonFrom",       SHORT, 1) \
  FIELD(WT_MAIN,          "STR:WT_MAIN",          STRING(3), 1) \
  FIELD(WT_MORE,          "STR:WT_MORE",          STRING(3), 1) \
  FIELD(FIELDA1,          "STR:FIELDA1",          STRING(20), 1) \
  FIELD(FIELDA2,          "STR:FIELDA2",          STRING(20), 1) \
  FIELD(FIELDA3,          "STR:FIELDA3",          STRING(20), 1) \
  FIELD(FIELDA4,          "STR:FIELDA4",          STRING(20), 1) \
  FIELD(FIELDA5,          "STR:FIELDA5",          STRING(20), 1) \
  FIELD(FIELDA6,          "STR:FIELDA6",          STRING(20), 1) \
  FIELD(FIELDA7,          "STR:FIELDA7",          STRING(20), 1) \
  FIELD(FIELDA8,          "STR:FIELDA8",          STRING(20), 1) \
  FIELD(FIELDB1,          "STR:FIELDB1",          STRING(20), 1) \
  FIELD(FIELDB2,          "STR:FIELDB2",          STRING(20), 1) \
  FIELD(FIELDB3,          "STR:FIELDB3",          STRING(20), 1) \
  FIELD(FIELDB4,          "STR:FIELDB4",          STRING(20), 1) \
  FIELD(FIELDB5,          "STR:FIELDB5",          STRING(20), 1) \
  FIELD(FIELDB6,          "STR:FIELDB6",          STRING(20), 1) \
  FIELD(FIELDB7,          "STR:FIELDB7",          STRING(20), 1) \
  FIELD(FIELDB8,          "STR:FIELDB8",          STRING(20), 1) \
  FIELD(FIELDC1,          "STR:FIELDC1",          STRING(20), 1) \
  FIELD(FIELDC2,          "STR:FIELDC2",          STRING(20), 1) \
  FIELD(FIELDC3,          "STR:FIELDC3",          STRING(20), 1) \
  FIELD(FIELDC4,          "STR:FIELDC4",          STRING(20), 1) \
  FIELD(FIELDC5,          "STR:FIELDC5",          STRING(20), 1) \
  FIELD(FIELDC6,          "STR:FIELDC6",          STRING(20), 1) \
  FIELD(FIELDC7,          "STR:FIELDC7",          STRING(20), 1) \
  FIELD(FIELDC8,          "STR:FIELDC8",          STRING(20), 1) \
  FIELD(FIELDD1,          "STR:FIELDD1",          STRING(20), 1) \
  FIELD(FIELDD2,          "STR:FIELDD2",          STRING(20), 1) \
  FIELD(FIELDD3,          "STR:FIELDD3",          STRING(20), 1) \
  FIELD(FIELDD4,          "STR:FIELDD4",          STRING(20), 1) \
  FIELD(FIELDD5,          "STR:FIELDD5",          STRING(20), 1) \
  FIELD(FIELDD6,          "STR:FIELDD6",          STRING(20), 1) \
  FIELD(FIELDD7,          "STR:FIELDD7",          STRING(20), 1) \
  FIELD(FIELDD8,          "STR:FIELDD8",          STRING(20), 1) \
  FIELD(FIELDE1,          "STR:FIELDE1",          STRING(20), 1) \
  FIELD(FIELDE2,          "STR:FIELDE2",          STRING(20), 1) \
  FIELD(FIELDE3,          "STR:FIELDE3",          STRING(20), 1) \
  FIELD(FIELDE4,          "STR:FIELDE4",          STRING(20), 1) \
  FIELD(FIELDE5,          "STR:FIELDE5",          STRING(20), 1) \
  FIELD(FIELDE6,          "STR:FIELDE6",          STRING(20), 1) \
  FIELD(FIELDE7,          "STR:FIELDE7",          STRING(20), 1) \
  FIELD(FIELDE8,          "STR:FIELDE8",          STRING(20), 1) \
  FIELD(LINE1INSTRUCTION, "STR:LINE1INSTRUCTION", STRING(100), 1) \
  FIELD(INSTRUCTIONWORD1, "STR:INSTRUCTIONWORD1", STRING(20), 1) \
  FIELD(INSENTENCE1,      "STR:INSENTENCE1",      STRING(20), 1) \
  FIELD(WORDORDER1,       "STR:WORDORDER1",       STRING(8), 1) \
  FIELD(USEPUNCTUATION1,  "STR:USEPUNCTUATION1",  STRING(1), 1) \
  FIELD(LINE2INSTRUCTION, "STR:LINE2INSTRUCTION", STRING(100), 1) \
  FIELD(INSTRUCTIONWORD2, "STR:INSTRUCTIONWORD2", STRING(20), 1) \
  FIELD(INSENTENCE2,      "STR:INSENTENCE2",      STRING(20), 1) \
  FIELD(WORDORDER2,       "STR:WORDORDER2",       STRING(8), 1) \
  FIELD(USEPUNCTUATION2,  "STR:USEPUNCTUATION2",  STRING(1), 1) \
  FIELD(LINE3INSTRUCTION, "STR:LINE3INSTRUCTION", STRING(100), 1) \
  FIELD(INSTRUCTIONWORD3, "STR:INSTRUCTIONWORD3", STRING(20), 1) \
  FIELD(INSENTENCE3,      "STR:INSENTENCE3",      STRING(20), 1) \
  FIELD(WORDORDER3,       "STR:WORDORDER3",       STRING(8), 1) \
  FIELD(USEPUNCTUATION3,  "STR:USEPUNCTUATION3",  STRING(1), 1) \
  FIELD(LINE4INSTRUCTION, "STR:LINE4INSTRUCTION", STRING(100), 1) \
  FIELD(INSTRUCTIONWORD4, "STR:INSTRUCTIONWORD4", STRING(20), 1) \
  FIELD(INSENTENCE4,      "STR:INSENTENCE4",      STRING(20), 1) \
  FIELD(WORDORDER4,       "STR:WORDORDER4",       STRING(8), 1) \
  FIELD(USEPUNCTUATION4,  "STR:USEPUNCTUATION4",  STRING(1), 1) \
  FIELD(SHOWLINE1,        "STR:SHOWLINE1",        STRING(100), 1) \
  FIELD(SHOWLINE2,        "STR:SHOWLINE2",        STRING(100), 1) \
  FIELD(SHOWLINE3,        "STR:SHOWLINE3",        STRING(100), 1) \
  FIELD(SHOWLINE4,        "STR:SHOWLINE4",        STRING(100), 1) \
  MEMO(Instruction,      "STR:Instruction",      1000) \
  MEMO(Instruction1,     "STR:Instruction1",     1000) \
  MEMO(Instruction2,     "STR:Instruction2",     1000) \
  MEMO(Instruction3,     "STR:Instruction3",     1000) \
  MEMO(Instruction4,     "STR:Instruction4",     1000) \
  MEMO(Instruction5,     "STR:Instruction5",     1000) \
  MEMO(Instruction6,     "STR:Instruction6",     1000) \
  MEMO(Instruction7,     "STR:Instruction7",     1000) \
  MEMO(Instruction8,     "STR:Instruction8",     1000)

// Each entry pairs a C++ name with the key's name in the declaration. The string must equal the
// .name of a KeyDecl in ExerciseMultiChoice_LexoTable(), since the columns, uniqueness and
// numbering are set only there. A key that is added, renamed or removed has to change in both
// places. The order is the same in both as well: topic first, then number.
#define LEXO_EXERCISEMULTICHOICE_LEXO_KEYS(KEY) \
  KEY(TOPICKEY,  "MUC1:TOPICKEY") \
  KEY(NUMBERKEY, "MUC1:NUMBERKEY")

// The ten keys stand in the order in which HybridTable() declares them. The eight letter keys are
// written out here because the preprocessor needs a literal identifier for each, whereas the
// declaration makes their names in a loop. Extending the letters therefore takes three changes: a
// question field in the layout, a letter in that loop and a line in this list. HYB:NumberDownKey
// keeps its mixed case in both places.
#define LEXO_HYBRID_KEYS(KEY) \
  KEY(NUMBERKEY,     "HYB:NUMBERKEY") \
  KEY(NumberDownKey, "HYB:NumberDownKey") \
  KEY(AKEY,          "HYB:AKEY") \
  KEY(BKEY,          "HYB:BKEY") \
  KEY(CKEY,          "HYB:CKEY") \
  KEY(DKEY,          "HYB:DKEY") \
  KEY(EKEY,          "HYB:EKEY") \
  KEY(FKEY,          "HYB:FKEY") \
  KEY(GKEY,          "HYB:GKEY") \
  KEY(HKEY,          "HYB:HKEY")

// The key and its column have different names: STR:LessonKey is built on STR:LessonFrom, and
// STR:ReferenceKey on STR:REFERENCE. Both keys allow duplicates, so code that looks for one
// particular drill must go on reading through the records with an equal key value and compare
// further fields.
#define LEXO_STRUKTURUBUNG_KEYS(KEY) \
  KEY(ReferenceKey, "STR:ReferenceKey") \
  KEY(LessonKey,    "STR:LessonKey")
// clang-format on

const tables::TableDecl& ExerciseMultiChoice_LexoTable();
// Returns a reference to one shared declaration that is built on the first call, so callers
// neither own nor free it. It carries ten keys, a range rule on HYB:NUMBER and initial values that
// switch the sound flags of the shown question, the answers and the dummies on, while the four
// question sounds start at 0. The function is declared ahead of the LEXO_RECORD line that names
// it.
const tables::TableDecl& HybridTable();
// Also a shared object built on first use. Unlike the other two it holds only fields, memos and
// keys. Code that writes drills has to fill in the fields and check their values itself, because
// this declaration brings neither defaults nor rules.
const tables::TableDecl& StrukturUbungTable();

// The tables of this group for the dictionary: T(label, prefix, RecordType, declFunction).
#define LEXO_EXERCISE_TABLES(T) \
  T(ExerciseMultiChoice_Lexo, MUC1, ExerciseMultiChoice_LexoRecord, ExerciseMultiChoice_LexoTable) \
  T(Hybrid,                   HYB,  HybridRecord,                   HybridTable) \
  T(StrukturUbung,            STR,  StrukturUbungRecord,            StrukturUbungTable)

// The record type gets the same layout macro that the declaration function expands into its field
// and memo lists, so a field added to the layout reaches both sides at once. What must still be
// kept in step by hand are the key list, the initial values, the rule numbers and the memo places.
// The 49 multiple-choice fields take 1663 bytes, with MUC1:IMAGEPOSITION1 at 1266, and the seven
// memos are not part of that figure. The type and function names used here must agree with the
// rows of LEXO_EXERCISE_TABLES.
LEXO_RECORD(ExerciseMultiChoice_LexoRecord, ExerciseMultiChoice_LexoTable, LEXO_EXERCISEMULTICHOICE_LEXO_LAYOUT,
            LEXO_EXERCISEMULTICHOICE_LEXO_KEYS)
LEXO_RECORD(HybridRecord, HybridTable, LEXO_HYBRID_LAYOUT, LEXO_HYBRID_KEYS)
LEXO_RECORD(StrukturUbungRecord, StrukturUbungTable, LEXO_STRUKTURUBUNG_LAYOUT, LEXO_STRUKTURUBUNG_KEYS)

// File names as the procedures set them.
// The multiple-choice questions of a learn language: data root & "\LexoMain\BooBoo" & code & ".tps".
QString multiChoiceFileName(const QString& learnLanguage);
// A hybrid exercise's questions and a structure drill's file: the exercise header's
// HEAD:FileNameF or HEAD:FileNameStrukturen holds the path from ":\ZVQ_Main" on, so only the
// data drive goes in front.
QString hybridFileName(const QString& headerFileNameF);
// With a data path of "D" and a header value of ":\ZVQ_Main\x.tps" the result is
// "D:\ZVQ_Main\x.tps". The header value has to start with the colon, since none is added, while
// its trailing blanks are removed. The function only joins text: it neither opens the file nor
// reports a missing one.
QString strukturUbungFileName(const QString& headerFileNameStrukturen);

}  // namespace lexo::dictionary
