// The tool's exchange tables: the sub-theme header, the dialogue, story and vocabulary of a
// sub-theme and the dictionary word lists, as the tool declares them on the program's one table
// layer; and the learner's word-type file in the tool's older layout.
//
// What must stay true:
// - Each layout keeps the width and place of every field, carried ones included, so the files
//   stay readable by whatever prepares them: the record sizes are those of the exchange format.
// - The word-type file belongs to the learner's program (version 27, one more last field).  The
//   tool opens it read-only with the version-26 layout: the extra column is tolerated and the
//   file is never converted down or written.
#pragma once

#include "dictionary/GrammarTables.h"
#include "dictionary/TableMacros.h"

namespace lexo::translater {

using namespace ::lexo::tables::type;

// clang-format off
#define LEXO_TRANSLATEHEADER_LAYOUT(FIELD, MEMO) \
  FIELD(Number,             "TRA:Number",             SHORT, 1) \
  FIELD(ThemeNo,            "TRA:ThemeNo",            SHORT, 1) \
  FIELD(SubThemeSortOrder,  "TRA:SubThemeSortOrder",  BYTE, 1) \
  FIELD(CombiName,          "TRA:CombiName",          CSTRING(120), 1) \
  FIELD(StoryTitleA,        "TRA:StoryTitleA",        STRING(80), 1) \
  FIELD(StoryTitleB,        "TRA:StoryTitleB",        STRING(80), 1) \
  FIELD(StoryTitleTrans,    "TRA:StoryTitleTrans",    STRING(80), 1) \
  FIELD(DialogueTitleA,     "TRA:DialogueTitleA",     STRING(80), 1) \
  FIELD(DialogueTitleB,     "TRA:DialogueTitleB",     STRING(80), 1) \
  FIELD(DialogueTitleTrans, "TRA:DialogueTitleTrans", STRING(80), 1) \
  FIELD(StoryFile,          "TRA:StoryFile",          STRING(20), 1) \
  FIELD(DialogueFile,       "TRA:DialogueFile",       STRING(20), 1) \
  FIELD(LexoFile,           "TRA:LexoFile",           STRING(20), 1) \
  FIELD(ImageMain,          "TRA:ImageMain",          CSTRING(100), 1) \
  FIELD(ImageDirect,        "TRA:ImageDirect",        CSTRING(20), 1) \
  FIELD(ImageDisplay,       "TRA:ImageDisplay",       STRING(1), 1) \
  FIELD(UseImageStoryBook,  "TRA:UseImageStoryBook",  BYTE, 1) \
  FIELD(UseImageDialogue,   "TRA:UseImageDialogue",   BYTE, 1) \
  FIELD(ToDoLanguage,       "TRA:ToDoLanguage",       STRING(12), 1) \
  FIELD(TranslatorIs,       "TRA:TranslatorIs",       STRING(1), 1)

// Twelve fields make up the fixed record and seven memos stand beside it. Each of the three story
// texts is split over two memos of 1000, so one text can reach 2000 over its parts, while the
// three teacher texts are fields of 500 inside the record. The order of the lines is the order of
// the record: exchanging two fields or changing a width moves what follows. The memos are listed
// last here, though the rules count them straight after Number. Number is a BYTE, which holds at
// most 255; the rule's limit of 250 stays inside that.
#define LEXO_DIALOGUESX_LAYOUT(FIELD, MEMO) \
  FIELD(Number,        "DIAX:Number",        BYTE, 1) \
  FIELD(Person1,       "DIAX:Person1",       STRING(20), 1) \
  FIELD(Person2,       "DIAX:Person2",       STRING(20), 1) \
  FIELD(TeacherOn,     "DIAX:TeacherOn",     BYTE, 1) \
  FIELD(TeacherA,      "DIAX:TeacherA",      STRING(500), 1) \
  FIELD(TeacherB,      "DIAX:TeacherB",      STRING(500), 1) \
  FIELD(TeacherTrans,  "DIAX:TeacherTrans",  STRING(500), 1) \
  FIELD(Image,         "DIAX:Image",         CSTRING(60), 1) \
  FIELD(ImageDirect,   "DIAX:ImageDirect",   CSTRING(20), 1) \
  FIELD(ShowPerson,    "DIAX:ShowPerson",    STRING(1), 1) \
  FIELD(ImageDisplay,  "DIAX:ImageDisplay",  STRING(1), 1) \
  FIELD(TranslatorIs,  "DIAX:TranslatorIs",  STRING(1), 1) \
  MEMO(StoryA1,        "DIAX:StoryA1",       1000) \
  MEMO(StoryA2,        "DIAX:StoryA2",       1000) \
  MEMO(StoryB1,        "DIAX:StoryB1",       1000) \
  MEMO(StoryB2,        "DIAX:StoryB2",       1000) \
  MEMO(StoryTrans1,    "DIAX:StoryTrans1",   1000) \
  MEMO(StoryTrans2,    "DIAX:StoryTrans2",   1000) \
  MEMO(VisioComment,   "DIAX:VisioComment",  500)

// The teacher texts are memos of 500 here, not fields as in the dialogue layout, so the fixed
// record is short: six fields beside seven memos. Code that handles both tables has to allow for
// that, and for a story text being one memo of 5000 rather than two of 1000. Take care with
// comments inside these lists: the backslash at a line's end joins the next line to it before
// comments are removed, so a // comment there would swallow the rest of the macro. A line added in
// the middle needs its own backslash, or the list ends early.
#define LEXO_STORYBOOKX_LAYOUT(FIELD, MEMO) \
  FIELD(Number,              "STOX:Number",              BYTE, 1) \
  FIELD(TeacherOn,           "STOX:TeacherOn",           BYTE, 1) \
  FIELD(Image,               "STOX:Image",               CSTRING(60), 1) \
  FIELD(ImageDirect,         "STOX:ImageDirect",         CSTRING(20), 1) \
  FIELD(ImageDisplay,        "STOX:ImageDisplay",        STRING(1), 1) \
  FIELD(TranslatorIs,        "STOX:TranslatorIs",        STRING(1), 1) \
  MEMO(StoryA,               "STOX:StoryA",              5000) \
  MEMO(StoryB,               "STOX:StoryB",              5000) \
  MEMO(StoryTranslation,     "STOX:StoryTranslation",    5000) \
  MEMO(VisioComment,         "STOX:VisioComment",        5000) \
  MEMO(TeacherA,             "STOX:TeacherA",            500) \
  MEMO(TeacherB,             "STOX:TeacherB",            500) \
  MEMO(TeacherTranslation,   "STOX:TeacherTranslation",  500)

// The texts come in threes, for language 1, language 2 and the translation, and the widths within
// a group agree: 80 for IndexLine, 50 for WhatAbout and CoreWord, 40 for Sentence. WordType has a
// fourth column without a suffix, and Fig breaks the pattern with Fig3Trans, so a column name
// cannot be composed from a suffix alone. Image holds 50, against 60 in the dialogue and story
// layouts and 100 for the header's ImageMain, so a path that fits there may be too long here. The
// list has no memos, but keeps the MEMO parameter so that it can be used like the other layouts.
#define LEXO_UNLIMITEDX_LAYOUT(FIELD, MEMO) \
  FIELD(VocabNo,         "VOUX:VocabNo",         SHORT, 1) \
  FIELD(HeaderNo,        "VOUX:HeaderNo",        SHORT, 1) \
  FIELD(DictNumber,      "VOUX:DictNumber",      SHORT, 1) \
  FIELD(FieldInMain,     "VOUX:FieldInMain",     STRING(1), 1) \
  FIELD(IndexNo,         "VOUX:IndexNo",         SHORT, 1) \
  FIELD(FromDictionary,  "VOUX:FromDictionary",  BYTE, 1) \
  FIELD(IsCore,          "VOUX:IsCore",          BYTE, 1) \
  FIELD(IsIdiomatic,     "VOUX:IsIdiomatic",     BYTE, 1) \
  FIELD(StoryDiaLexo,    "VOUX:StoryDiaLexo",    STRING(1), 1) \
  FIELD(IndexLine1,      "VOUX:IndexLine1",      STRING(80), 1) \
  FIELD(IndexLine2,      "VOUX:IndexLine2",      STRING(80), 1) \
  FIELD(IndexLineTrans,  "VOUX:IndexLineTrans",  STRING(80), 1) \
  FIELD(WhatAbout1,      "VOUX:WhatAbout1",      STRING(50), 1) \
  FIELD(WhatAbout2,      "VOUX:WhatAbout2",      STRING(50), 1) \
  FIELD(WhatAboutTrans,  "VOUX:WhatAboutTrans",  STRING(50), 1) \
  FIELD(WordType,        "VOUX:WordType",        STRING(3), 1) \
  FIELD(WordType1,       "VOUX:WordType1",       STRING(3), 1) \
  FIELD(WordType2,       "VOUX:WordType2",       STRING(3), 1) \
  FIELD(WordTypeTrans,   "VOUX:WordTypeTrans",   STRING(3), 1) \
  FIELD(Fig1,            "VOUX:Fig1",            BYTE, 1) \
  FIELD(Fig2,            "VOUX:Fig2",            BYTE, 1) \
  FIELD(Fig3Trans,       "VOUX:Fig3Trans",       BYTE, 1) \
  FIELD(Sentence1,       "VOUX:Sentence1",       STRING(40), 1) \
  FIELD(Sentence2,       "VOUX:Sentence2",       STRING(40), 1) \
  FIELD(SentenceTrans,   "VOUX:SentenceTrans",   STRING(40), 1) \
  FIELD(CoreWord1,       "VOUX:CoreWord1",       STRING(50), 1) \
  FIELD(CoreWord2,       "VOUX:CoreWord2",       STRING(50), 1) \
  FIELD(CoreWordTrans,   "VOUX:CoreWordTrans",   STRING(50), 1) \
  FIELD(PrefixNeed7,     "VOUX:PrefixNeed7",     BYTE, 1) \
  FIELD(PrefixNeed8,     "VOUX:PrefixNeed8",     BYTE, 1) \
  FIELD(Image,           "VOUX:Image",           STRING(50), 1) \
  FIELD(ImageName,       "VOUX:ImageName",       STRING(20), 1) \
  FIELD(Select,          "VOUX:Select",          BYTE, 1) \
  FIELD(Luege,           "VOUX:Luege",           BYTE, 1) \
  FIELD(SkippieOn,       "VOUX:SkippieOn",       BYTE, 1) \
  FIELD(LastUpdate,      "VOUX:LastUpdate",      LONG, 1) \
  FIELD(TranslatorIs,    "VOUX:TranslatorIs",    STRING(1), 1)

// The given languages' columns of one dictionary word, for language n.
#define LEXO_DICX_GIVEN(FIELD, n) \
  FIELD(WordType##n,       "DICX:WordType" #n,       STRING(3), 1) \
  FIELD(Lang##n,           "DICX:Lang" #n,           STRING(25), 1) \
  FIELD(GrammarBracket##n, "DICX:GrammarBracket" #n, STRING(25), 1) \
  FIELD(Grammar##n##A,     "DICX:Grammar" #n "A",    STRING(25), 1) \
  FIELD(Grammar##n##B,     "DICX:Grammar" #n "B",    STRING(25), 1) \
  FIELD(Grammar##n##C,     "DICX:Grammar" #n "C",    STRING(25), 1) \
  FIELD(Grammar##n##D,     "DICX:Grammar" #n "D",    STRING(25), 1) \
  FIELD(Grammar##n##E,     "DICX:Grammar" #n "E",    STRING(25), 1) \
  FIELD(Grammar##n##F,     "DICX:Grammar" #n "F",    STRING(25), 1) \
  FIELD(Grammar##n##G,     "DICX:Grammar" #n "G",    STRING(25), 1) \
  FIELD(Info##n,           "DICX:Info" #n,           STRING(60), 1) \
  FIELD(AlsoMeans##n,      "DICX:AlsoMeans" #n,      STRING(40), 1) \
  FIELD(Synonyms##n,       "DICX:Synonyms" #n,       STRING(40), 1) \
  FIELD(Antonyms##n,       "DICX:Antonyms" #n,       STRING(40), 1) \
  FIELD(MakeSound##n,      "DICX:MakeSound" #n,      STRING(40), 1) \
  FIELD(CombiWord##n,      "DICX:CombiWord" #n,      STRING(40), 1) \
  FIELD(InCollective##n,   "DICX:InCollective" #n,   STRING(100), 1) \
  FIELD(InGroup##n,        "DICX:InGroup" #n,        STRING(25), 1) \
  FIELD(CanDo##n,          "DICX:CanDo" #n,          STRING(100), 1)

// LEXO_DICX_GIVEN is expanded once for each given language: with n = 2, Grammar##n##B becomes
// Grammar2B and its text joins to "DICX:Grammar2B". The translation's columns are written out
// because their order differs: LangTrans comes before WordTypeTrans, and eight Head columns stand
// between GrammarTransG and InfoTrans. The IsType rule depends on the count: WordNo and WordType
// are 1 and 2, the two blocks of 19 end at 40, LangTrans is 41, HeadA 52, InfoTrans 60 and IsType
// 75. A field put in before IsType would leave the rule's number pointing at another column.
#define LEXO_DICTIONARYX_LAYOUT(FIELD, MEMO) \
  FIELD(WordNo,              "DICX:WordNo",              SHORT, 1) \
  FIELD(WordType,            "DICX:WordType",            STRING(3), 1) \
  LEXO_DICX_GIVEN(FIELD, 1) \
  LEXO_DICX_GIVEN(FIELD, 2) \
  FIELD(LangTrans,           "DICX:LangTrans",           STRING(25), 1) \
  FIELD(WordTypeTrans,       "DICX:WordTypeTrans",       STRING(3), 1) \
  FIELD(WordTypeTransX,      "DICX:WordTypeTransX",      STRING(3), 1) \
  FIELD(GrammarBracketTrans, "DICX:GrammarBracketTrans", STRING(25), 1) \
  FIELD(GrammarTransA,       "DICX:GrammarTransA",       STRING(25), 1) \
  FIELD(GrammarTransB,       "DICX:GrammarTransB",       STRING(25), 1) \
  FIELD(GrammarTransC,       "DICX:GrammarTransC",       STRING(25), 1) \
  FIELD(GrammarTransD,       "DICX:GrammarTransD",       STRING(25), 1) \
  FIELD(GrammarTransE,       "DICX:GrammarTransE",       STRING(25), 1) \
  FIELD(GrammarTransF,       "DICX:GrammarTransF",       STRING(25), 1) \
  FIELD(GrammarTransG,       "DICX:GrammarTransG",       STRING(25), 1) \
  FIELD(HeadA,               "DICX:HeadA",               STRING(20), 1) \
  FIELD(HeadB,               "DICX:HeadB",               STRING(20), 1) \
  FIELD(HeadC,               "DICX:HeadC",               STRING(20), 1) \
  FIELD(HeadD,               "DICX:HeadD",               STRING(20), 1) \
  FIELD(HeadE,               "DICX:HeadE",               STRING(20), 1) \
  FIELD(HeadF,               "DICX:HeadF",               STRING(20), 1) \
  FIELD(HeadG,               "DICX:HeadG",               STRING(20), 1) \
  FIELD(HeadH,               "DICX:HeadH",               STRING(20), 1) \
  FIELD(InfoTrans,           "DICX:InfoTrans",           STRING(60), 1) \
  FIELD(AlsoMeansTrans,      "DICX:AlsoMeansTrans",      STRING(40), 1) \
  FIELD(SynonymsTrans,       "DICX:SynonymsTrans",       STRING(40), 1) \
  FIELD(AntonymsTrans,       "DICX:AntonymsTrans",       STRING(40), 1) \
  FIELD(MakeSoundTrans,      "DICX:MakeSoundTrans",      STRING(40), 1) \
  FIELD(CombiWordTrans,      "DICX:CombiWordTrans",      STRING(40), 1) \
  FIELD(InCollectiveTrans,   "DICX:InCollectiveTrans",   STRING(100), 1) \
  FIELD(InGroupTrans,        "DICX:InGroupTrans",        STRING(25), 1) \
  FIELD(CanDoTrans,          "DICX:CanDoTrans",          STRING(100), 1) \
  FIELD(ImageName,           "DICX:ImageName",           STRING(20), 1) \
  FIELD(Image,               "DICX:Image",               STRING(50), 1) \
  FIELD(GrammarCore,         "DICX:GrammarCore",         BYTE, 1) \
  FIELD(SoundReal,           "DICX:SoundReal",           STRING(1), 1) \
  FIELD(IsAlive,             "DICX:IsAlive",             BYTE, 1) \
  FIELD(IsGroupHeader,       "DICX:IsGroupHeader",       BYTE, 1) \
  FIELD(IsType,              "DICX:IsType",              STRING(1), 1) \
  FIELD(IsCollective,        "DICX:IsCollective",        BYTE, 1) \
  FIELD(LangAddedName,       "DICX:LangAddedName",       STRING(12), 1) \
  FIELD(Language,            "DICX:Language",            STRING(1), 1) \
  FIELD(LastUpdate,          "DICX:LastUpdate",          LONG, 1)

// Each entry pairs a C++ name with the key name that the table's declaration gives to key(). The
// two texts are typed separately, so a key renamed or added in one place must be changed in the
// other as well. The order follows the declaration too.
#define LEXO_TRANSLATEHEADER_KEYS(KEY) KEY(Sortkey, "TRA:Sortkey") KEY(Num, "TRA:Num")
// This key is unique, auto-numbered and primary, so one Number stands for one dialogue row.
#define LEXO_DIALOGUESX_KEYS(KEY) KEY(NO, "DIAX:NO")
// Set up like the dialogue key: unique, auto-numbered and primary over STOX:Number.
#define LEXO_STORYBOOKX_KEYS(KEY) KEY(NO, "STOX:NO")
// NO and VocabNOD both go by VocabNo. GrabWordKey leads from a dictionary word to its vocabulary
// rows: DictNumber comes first, so the key suits a search by DictNumber alone, but not one by
// FieldInMain alone.
#define LEXO_UNLIMITEDX_KEYS(KEY) \
  KEY(NO, "VOUX:NO") KEY(VocabNOD, "VOUX:VocabNOD") KEY(GrabWordKey, "VOUX:GrabWordKey")
// The key called Number goes over the field WordNo and is the unique one. Lan1, Lan2 and Trans go
// over the word texts, where duplicates are allowed, so two words spelled alike can both be kept.
// Case is ignored in them: "Bank" and "bank" count as the same key value.
#define LEXO_DICTIONARYX_KEYS(KEY) \
  KEY(Number, "DICX:Number") KEY(Lan1, "DICX:Lan1") KEY(Lan2, "DICX:Lan2") KEY(Trans, "DICX:Trans")
// clang-format on

const tables::TableDecl& TranslateHeaderTable();
// These functions hand out a shared declaration that is built when first asked for. A caller that
// runs while the program's static objects are still being set up therefore gets a complete table,
// which a plain global object in another source file could not promise.
const tables::TableDecl& DialoguesXTable();
const tables::TableDecl& StoryBookXTable();
// No key of this table is unique or marked primary, so a VocabNo alone need not single out one
// row.
const tables::TableDecl& Lexo_UnlimitedXTable();
// DICX:Number is unique but not marked primary, unlike the number keys of the dialogue and story
// tables.
const tables::TableDecl& DictionaryXTable();

// A record type is put together from its table function, its layout list and its key list. The
// same layout list also feeds LEXO_FIELDS_OF, and LEXO_MEMOS_OF where there are memos, in the
// table's declaration, so the record and the table take their fields from one source: change a
// field in the list and both follow. The four arguments of a line must belong to the same table.
// The table functions are named here, which is why they are declared above.
LEXO_RECORD(TranslateHeaderRecord, TranslateHeaderTable, LEXO_TRANSLATEHEADER_LAYOUT, LEXO_TRANSLATEHEADER_KEYS)
LEXO_RECORD(DialoguesXRecord, DialoguesXTable, LEXO_DIALOGUESX_LAYOUT, LEXO_DIALOGUESX_KEYS)
LEXO_RECORD(StoryBookXRecord, StoryBookXTable, LEXO_STORYBOOKX_LAYOUT, LEXO_STORYBOOKX_KEYS)
LEXO_RECORD(Lexo_UnlimitedXRecord, Lexo_UnlimitedXTable, LEXO_UNLIMITEDX_LAYOUT, LEXO_UNLIMITEDX_KEYS)
LEXO_RECORD(DictionaryXRecord, DictionaryXTable, LEXO_DICTIONARYX_LAYOUT, LEXO_DICTIONARYX_KEYS)
using ::lexo::dictionary::Lexo_WordTypeV26Record;

// The tool's six tables in the order the per-context dictionary builds them:
// T(label, prefix, RecordType, declFunction).
#define LEXO_TRANSLATER_TABLES(T)                                                   \
  T(DialoguesX, DIAX, DialoguesXRecord, ::lexo::translater::DialoguesXTable)        \
  T(DictionaryX, DICX, DictionaryXRecord, ::lexo::translater::DictionaryXTable)     \
  T(StoryBookX, STOX, StoryBookXRecord, ::lexo::translater::StoryBookXTable)        \
  T(Lexo_WordType, VOW, Lexo_WordTypeV26Record, ::lexo::dictionary::Lexo_WordTypeV26Table) \
  T(TranslateHeader, TRA, TranslateHeaderRecord, ::lexo::translater::TranslateHeaderTable) \
  T(Lexo_UnlimitedX, VOUX, Lexo_UnlimitedXRecord, ::lexo::translater::Lexo_UnlimitedXTable)

}  // namespace lexo::translater
