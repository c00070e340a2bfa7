// The word tables: the course's word and phrase lists, the learner's own vocabulary, the
// don't-know list, the unused transfer layout and the special letters; and the word-type codes
// they share.
//
// What must stay true:
// - Every field keeps its stored offset and type, including the fields nothing here reads,
//   because the course files carry them.  One deliberate exception: the don't-know list stores
//   its lesson number SDN:HEADERNO in two bytes, not one, because lesson numbers run to 9999 and
//   a one-byte number filed lesson 257 as lesson 1, where its words collided with lesson 1's on
//   the unique key.  Every field after it sits one byte further on (record of 457 bytes).
// - An own word's number VMEIN:ExerciseNO lies in 1 .. 250.  New numbers come from
//   nextOwnWordNumber(), which reuses the lowest free one, so deleting a word makes room again.
// - A word pair is stored once in the own vocabulary, whatever the case of its letters.
#pragma once

#include "TableMacros.h"

#include <QString>
#include <optional>

namespace lexo {
class Context;
}

namespace lexo::dictionary {

using namespace ::lexo::tables::type;

// The word-type codes (STRING(3)) and the texts the own-word form offers them with.  "ZZZ" is the
// initial value of new records.
struct WordTypeCode {
  const char* code;
  const char* text;
};
inline constexpr WordTypeCode WordTypeCodes[] = {
    {"NOU", "Noun"},   {"VER", "Verb"},    {"ADJ", "Adjektive"}, {"PRP", "Preposition"}, {"PRO", "Pronoun"},
    {"ADV", "Adverb"}, {"ART", "Article"}, {"AAA", "Phrase"},    {"XPR", "Idiom"},       {"ZZZ", "Undefined"},
};

// clang-format off
#define LEXO_LEXO_UNLIMITED_LAYOUT(FIELD, MEMO) \
  FIELD(VOCABNO,          "VOU:VOCABNO",          SHORT, 1) \
  FIELD(HeaderNO,         "VOU:HeaderNO",         SHORT, 1) \
  FIELD(DICTNUMBER,       "VOU:DICTNUMBER",       SHORT, 1) \
  FIELD(FIELDINMAIN,      "VOU:FIELDINMAIN",      STRING(1), 1) \
  FIELD(INDEXNO,          "VOU:INDEXNO",          SHORT, 1) \
  FIELD(FROMDICTIONARY,   "VOU:FROMDICTIONARY",   BYTE, 1) \
  FIELD(ISCORE,           "VOU:ISCORE",           BYTE, 1) \
  FIELD(ISIDIOMATIC,      "VOU:ISIDIOMATIC",      BYTE, 1) \
  FIELD(StoryDiaLexo,     "VOU:StoryDiaLexo",     STRING(1), 1) \
  FIELD(INDEXLINE1,       "VOU:INDEXLINE1",       STRING(80), 1) \
  FIELD(INDEXLINE2,       "VOU:INDEXLINE2",       STRING(80), 1) \
  FIELD(INDEXLINE3,       "VOU:INDEXLINE3",       STRING(80), 1) \
  FIELD(INDEXLINE4,       "VOU:INDEXLINE4",       STRING(80), 1) \
  FIELD(INDEXLINE5,       "VOU:INDEXLINE5",       STRING(80), 1) \
  FIELD(INDEXLINE6,       "VOU:INDEXLINE6",       STRING(80), 1) \
  FIELD(INDEXLINE7,       "VOU:INDEXLINE7",       STRING(80), 1) \
  FIELD(INDEXLINE8,       "VOU:INDEXLINE8",       STRING(80), 1) \
  FIELD(WHATABOUT1,       "VOU:WHATABOUT1",       STRING(60), 1) \
  FIELD(WHATABOUT2,       "VOU:WHATABOUT2",       STRING(60), 1) \
  FIELD(WHATABOUT3,       "VOU:WHATABOUT3",       STRING(60), 1) \
  FIELD(WHATABOUT4,       "VOU:WHATABOUT4",       STRING(60), 1) \
  FIELD(WHATABOUT5,       "VOU:WHATABOUT5",       STRING(60), 1) \
  FIELD(WHATABOUT6,       "VOU:WHATABOUT6",       STRING(60), 1) \
  FIELD(WHATABOUT7,       "VOU:WHATABOUT7",       STRING(60), 1) \
  FIELD(WHATABOUT8,       "VOU:WHATABOUT8",       STRING(60), 1) \
  FIELD(WORDTYPE,         "VOU:WORDTYPE",         STRING(3), 1) \
  FIELD(WORDTYPE1,        "VOU:WORDTYPE1",        STRING(3), 1) \
  FIELD(WORDTYPE2,        "VOU:WORDTYPE2",        STRING(3), 1) \
  FIELD(WORDTYPE3,        "VOU:WORDTYPE3",        STRING(3), 1) \
  FIELD(WORDTYPE4,        "VOU:WORDTYPE4",        STRING(3), 1) \
  FIELD(WORDTYPE5,        "VOU:WORDTYPE5",        STRING(3), 1) \
  FIELD(WORDTYPE6,        "VOU:WORDTYPE6",        STRING(3), 1) \
  FIELD(WORDTYPE7,        "VOU:WORDTYPE7",        STRING(3), 1) \
  FIELD(WORDTYPE8,        "VOU:WORDTYPE8",        STRING(3), 1) \
  FIELD(FIG1,             "VOU:FIG1",             BYTE, 1) \
  FIELD(FIG2,             "VOU:FIG2",             BYTE, 1) \
  FIELD(FIG3,             "VOU:FIG3",             BYTE, 1) \
  FIELD(FIG4,             "VOU:FIG4",             BYTE, 1) \
  FIELD(FIG5,             "VOU:FIG5",             BYTE, 1) \
  FIELD(FIG6,             "VOU:FIG6",             BYTE, 1) \
  FIELD(FIG7,             "VOU:FIG7",             BYTE, 1) \
  FIELD(FIG8,             "VOU:FIG8",             BYTE, 1) \
  FIELD(SENTENCE1,        "VOU:SENTENCE1",        STRING(50), 1) \
  FIELD(SENTENCE2,        "VOU:SENTENCE2",        STRING(50), 1) \
  FIELD(SENTENCE3,        "VOU:SENTENCE3",        STRING(50), 1) \
  FIELD(SENTENCE4,        "VOU:SENTENCE4",        STRING(50), 1) \
  FIELD(SENTENCE5,        "VOU:SENTENCE5",        STRING(50), 1) \
  FIELD(SENTENCE6,        "VOU:SENTENCE6",        STRING(50), 1) \
  FIELD(SENTENCE7,        "VOU:SENTENCE7",        STRING(50), 1) \
  FIELD(SENTENCE8,        "VOU:SENTENCE8",        STRING(50), 1) \
  FIELD(COREWORD1,        "VOU:COREWORD1",        STRING(50), 1) \
  FIELD(COREWORD2,        "VOU:COREWORD2",        STRING(50), 1) \
  FIELD(COREWORD3,        "VOU:COREWORD3",        STRING(50), 1) \
  FIELD(COREWORD4,        "VOU:COREWORD4",        STRING(50), 1) \
  FIELD(COREWORD5,        "VOU:COREWORD5",        STRING(50), 1) \
  FIELD(COREWORD6,        "VOU:COREWORD6",        STRING(50), 1) \
  FIELD(COREWORD7,        "VOU:COREWORD7",        STRING(50), 1) \
  FIELD(COREWORD8,        "VOU:COREWORD8",        STRING(50), 1) \
  FIELD(PREFIXNEEDA,      "VOU:PREFIXNEEDA",      BYTE, 1) \
  FIELD(PREFIXNEEDB,      "VOU:PREFIXNEEDB",      BYTE, 1) \
  FIELD(IMAGE,            "VOU:IMAGE",            STRING(50), 1) \
  FIELD(IMAGENAME,        "VOU:IMAGENAME",        STRING(20), 1) \
  FIELD(SELECT,           "VOU:SELECT",           BYTE, 1) \
  FIELD(LUEGE,            "VOU:LUEGE",            BYTE, 1) \
  FIELD(TRANSLATOREXPORT, "VOU:TRANSLATOREXPORT", BYTE, 1) \
  FIELD(XPOS,             "VOU:XPOS",             DECIMAL(7, 2), 1) \
  FIELD(YPOS,             "VOU:YPOS",             DECIMAL(7, 2), 1) \
  FIELD(SKIPPIEON,        "VOU:SKIPPIEON",        BYTE, 1) \
  FIELD(CHECKDCT,         "VOU:CHECKDCT",         BYTE, 1) \
  FIELD(LASTUPDATE,       "VOU:LASTUPDATE",       LONG, 1) \
  MEMO(BubbleExample1,    "VOU:BubbleExample1",   1000) \
  MEMO(BubbleExample2,    "VOU:BubbleExample2",   1000) \
  MEMO(BubbleExample3,    "VOU:BubbleExample3",   1000) \
  MEMO(BubbleExample4,    "VOU:BubbleExample4",   1000) \
  MEMO(BubbleExample5,    "VOU:BubbleExample5",   1000) \
  MEMO(BubbleExample6,    "VOU:BubbleExample6",   1000) \
  MEMO(BubbleExample7,    "VOU:BubbleExample7",   1000) \
  MEMO(BubbleExample8,    "VOU:BubbleExample8",   1000)

#define LEXO_LEXO_OWN_LAYOUT(FIELD, MEMO) \
  FIELD(ExerciseNO, "VMEIN:ExerciseNO", SHORT, 1) \
  FIELD(HEADERNO,   "VMEIN:HEADERNO",   SHORT, 1) \
  FIELD(DICTNUMBER, "VMEIN:DICTNUMBER", SHORT, 1) \
  FIELD(WORDTYPE,   "VMEIN:WORDTYPE",   STRING(3), 1) \
  FIELD(DIRECT,     "VMEIN:DIRECT",     BYTE, 1) \
  FIELD(Sentence1,  "VMEIN:Sentence1",  STRING(40), 1) \
  FIELD(Sentence2,  "VMEIN:Sentence2",  STRING(40), 1) \
  FIELD(LANA,       "VMEIN:LANA",       STRING(1), 1) \
  FIELD(LANB,       "VMEIN:LANB",       STRING(1), 1) \
  FIELD(FROM,       "VMEIN:FROM",       STRING(20), 1) \
  FIELD(IMAGE,      "VMEIN:IMAGE",      STRING(50), 1) \
  FIELD(IMAGENAME,  "VMEIN:IMAGENAME",  STRING(20), 1) \
  FIELD(Filter,     "VMEIN:Filter",     STRING(1), 1)

#define LEXO_LEXO_STUDONTKNOW_LAYOUT(FIELD, MEMO) \
  FIELD(EXERCISENO, "SDN:EXERCISENO", BYTE, 1) \
  FIELD(HEADERNO,   "SDN:HEADERNO",   SHORT, 1) \
  FIELD(WORDTYPE,   "SDN:WORDTYPE",   STRING(3), 1) \
  FIELD(SENTENCE1,  "SDN:SENTENCE1",  STRING(40), 1) \
  FIELD(SENTENCE2,  "SDN:SENTENCE2",  STRING(40), 1) \
  FIELD(SENTENCE3,  "SDN:SENTENCE3",  STRING(40), 1) \
  FIELD(SENTENCE4,  "SDN:SENTENCE4",  STRING(40), 1) \
  FIELD(SENTENCE5,  "SDN:SENTENCE5",  STRING(40), 1) \
  FIELD(SENTENCE6,  "SDN:SENTENCE6",  STRING(40), 1) \
  FIELD(SENTENCE7,  "SDN:SENTENCE7",  STRING(40), 1) \
  FIELD(SENTENCE8,  "SDN:SENTENCE8",  STRING(40), 1) \
  FIELD(SENTENCE9,  "SDN:SENTENCE9",  STRING(40), 1) \
  FIELD(SENTENCE10, "SDN:SENTENCE10", STRING(40), 1) \
  FIELD(IMAGE,      "SDN:IMAGE",      STRING(34), 1) \
  FIELD(SOUND,      "SDN:SOUND",      STRING(12), 1) \
  FIELD(SELECT,     "SDN:SELECT",     BYTE, 1) \
  FIELD(LASTUPDATE, "SDN:LASTUPDATE", LONG, 1)

#define LEXO_LEXO_UNLIMITED_TRANSFER_LAYOUT(FIELD, MEMO) \
  FIELD(EXERCISENO,  "VOUT:EXERCISENO",  SHORT, 1) \
  FIELD(HEADERNO,    "VOUT:HEADERNO",    SHORT, 1) \
  FIELD(DICTNUMBER,  "VOUT:DICTNUMBER",  SHORT, 1) \
  FIELD(WORDTYPE,    "VOUT:WORDTYPE",    STRING(3), 1) \
  FIELD(SENTENCE1,   "VOUT:SENTENCE1",   STRING(40), 1) \
  FIELD(SENTENCE2,   "VOUT:SENTENCE2",   STRING(40), 1) \
  FIELD(SENTENCE3,   "VOUT:SENTENCE3",   STRING(40), 1) \
  FIELD(SENTENCE4,   "VOUT:SENTENCE4",   STRING(40), 1) \
  FIELD(SENTENCE5,   "VOUT:SENTENCE5",   STRING(40), 1) \
  FIELD(SENTENCE6,   "VOUT:SENTENCE6",   STRING(40), 1) \
  FIELD(SENTENCE7,   "VOUT:SENTENCE7",   STRING(40), 1) \
  FIELD(SENTENCE8,   "VOUT:SENTENCE8",   STRING(40), 1) \
  FIELD(SENTENCE9,   "VOUT:SENTENCE9",   STRING(40), 1) \
  FIELD(SENTENCE10,  "VOUT:SENTENCE10",  STRING(40), 1) \
  FIELD(PREFIXNEED1, "VOUT:PREFIXNEED1", BYTE, 1) \
  FIELD(PREFIXNEED2, "VOUT:PREFIXNEED2", BYTE, 1) \
  FIELD(IMAGE,       "VOUT:IMAGE",       STRING(50), 1) \
  FIELD(IMAGENAME,   "VOUT:IMAGENAME",   STRING(20), 1) \
  FIELD(SELECT,      "VOUT:SELECT",      BYTE, 1) \
  FIELD(LASTUPDATE,  "VOUT:LASTUPDATE",  LONG, 1)

#define LEXO_ASKEWS_LAYOUT(FIELD, MEMO) \
  FIELD(LETTER,       "HIL:LETTER",       STRING(1), 1) \
  FIELD(COMBICODE,    "HIL:COMBICODE",    STRING(15), 1) \
  FIELD(KBKEYCODE,    "HIL:KBKEYCODE",    STRING(15), 1) \
  FIELD(ASCIIKEYCODE, "HIL:ASCIIKEYCODE", BYTE, 1) \
  FIELD(Active,       "HIL:Active",       BYTE, 1)

// The dynamic indexes VOU:DynaKey and VOUT:DynaKey have no components; nothing builds or reads
// them, so they are not declared.  The stored record images are the same without them.
#define LEXO_LEXO_UNLIMITED_KEYS(KEY) \
  KEY(NO,                "VOU:NO") \
  KEY(StorybookVocabKey, "VOU:StorybookVocabKey") \
  KEY(VocabNOD,          "VOU:VocabNOD") \
  KEY(GrabWordKey,       "VOU:GrabWordKey") \
  KEY(PicturebookKey,    "VOU:PicturebookKey")
#define LEXO_LEXO_OWN_KEYS(KEY) \
  KEY(NO,      "VMEIN:NO") \
  KEY(Lan1Key, "VMEIN:Lan1Key") \
  KEY(Lan2Key, "VMEIN:Lan2Key") \
  KEY(LANKEY,  "VMEIN:LANKEY")
#define LEXO_LEXO_STUDONTKNOW_KEYS(KEY) \
  KEY(NO, "SDN:NO")
#define LEXO_LEXO_UNLIMITED_TRANSFER_KEYS(KEY) \
  KEY(NO, "VOUT:NO")
#define LEXO_ASKEWS_KEYS(KEY) \
  KEY(LETTERKEY,    "HIL:LETTERKEY") \
  KEY(KBCODEKEY,    "HIL:KBCODEKEY") \
  KEY(ASCIICODEKEY, "HIL:ASCIICODEKEY") \
  KEY(CODEKEY,      "HIL:CODEKEY")
// clang-format on

const tables::TableDecl& Lexo_UnlimitedTable();
const tables::TableDecl& Lexo_OwnTable();
const tables::TableDecl& Lexo_StuDontKnowTable();
const tables::TableDecl& Lexo_Unlimited_TransferTable();
const tables::TableDecl& AskewsTable();

// The tables of this group for the dictionary: T(label, prefix, RecordType, declFunction).
#define LEXO_VOCABULARY_TABLES(T) \
  T(Lexo_Unlimited,          VOU,   Lexo_UnlimitedRecord,          Lexo_UnlimitedTable) \
  T(Lexo_Own,                VMEIN, Lexo_OwnRecord,                Lexo_OwnTable) \
  T(Lexo_StuDontKnow,        SDN,   Lexo_StuDontKnowRecord,        Lexo_StuDontKnowTable) \
  T(Lexo_Unlimited_Transfer, VOUT,  Lexo_Unlimited_TransferRecord, Lexo_Unlimited_TransferTable) \
  T(Askews,                  HIL,   AskewsRecord,                  AskewsTable)

LEXO_RECORD(Lexo_UnlimitedRecord, Lexo_UnlimitedTable, LEXO_LEXO_UNLIMITED_LAYOUT, LEXO_LEXO_UNLIMITED_KEYS)
LEXO_RECORD(Lexo_OwnRecord, Lexo_OwnTable, LEXO_LEXO_OWN_LAYOUT, LEXO_LEXO_OWN_KEYS)
LEXO_RECORD(Lexo_StuDontKnowRecord, Lexo_StuDontKnowTable, LEXO_LEXO_STUDONTKNOW_LAYOUT, LEXO_LEXO_STUDONTKNOW_KEYS)
LEXO_RECORD(Lexo_Unlimited_TransferRecord, Lexo_Unlimited_TransferTable, LEXO_LEXO_UNLIMITED_TRANSFER_LAYOUT,
            LEXO_LEXO_UNLIMITED_TRANSFER_KEYS)
LEXO_RECORD(AskewsRecord, AskewsTable, LEXO_ASKEWS_LAYOUT, LEXO_ASKEWS_KEYS)

// The word lists that the one layout Lexo_Unlimited is opened on, under the data drive and data
// folder in "\LexoMain\"; the numbered ones carry a lesson, book or grammar exercise number.
enum class WordListFile {
  LessonPhrases,          // "PHRA" & lesson & ".tps"
  BookPhrases,            // "PHRBk" & book & ".tps"
  GrammarPhrases,         // "GPHRA" & exercise & ".tps"
  AllPhrases,             // "VocAll.tps"
  PictureVocabulary,      // "VocPic.tps"
  BookPictureVocabulary,  // "VocBk" & book & ".tps"
};
// The program path for GLO:F_LEXOUNLIMITED (or the candidates GLO:F_PhraseFile, GLO:F_VocabFile).
QString wordListFileName(WordListFile list, int number = 0);

// The program path of a learner's don't-know list: "\MyLexo\" & user ID without trailing blanks &
// ".voc", for GLO:F_Lexo_StuDontKnow ("99999999" before anyone has logged on).
QString dontKnowFileName(const QString& userId);

// The program path of a learner's own vocabulary for one language pair: "\MyLexo\STU" & user ID
// without trailing blanks & "H" & home code & "L" & learn code & "V.tps", for GLO:F_LexoOwn.
QString lexoOwnFileName(const QString& userId, const QString& homeCode, const QString& learnCode);

// The most own words one list can hold; VMEIN:ExerciseNO runs from 1 to this.
inline constexpr int MaxOwnWords = 250;
// The message shown when the own vocabulary has no free number left.
inline constexpr int OwnVocabularyFullMessage = 201;

// The number a new own word takes: the lowest of 1 .. 250 that no word of the context's own
// vocabulary (the file GLO:F_LexoOwn names) holds.  Every code that adds an own word takes its
// number here, the own-word form too (priming would give one past the highest).  When all 250 are
// in use it shows message OwnVocabularyFullMessage and gives nothing, and the word must not be
// added; it also gives nothing when the file cannot be read (the table layer has reported why).
// The record buffer and the current record are left as they were; a sequential read of the
// table starts again from the beginning.
std::optional<int> nextOwnWordNumber(Context& context);

}  // namespace lexo::dictionary
