// The tables the shell needs before a lesson is chosen: the drive set-up, the student register,
// the external-program links and the program's own texts in eight languages.
//
// The student register is sealed under its owner password: it is only ever read or written
// through its declaration.  MultiMessage is unique on its key text without regard to case.
#pragma once

#include "TableMacros.h"

namespace lexo::dictionary {

using namespace ::lexo::tables::type;

// clang-format off
#define LEXO_PATHSETUP_LAYOUT(FIELD, MEMO) \
  FIELD(PathCounter,   "Pat:PathCounter",    DECIMAL(3, 0), 1) \
  FIELD(MASTERDRIVE,   "PAT:MASTERDRIVE",    STRING(1), 1) \
  FIELD(DATAPATH,      "PAT:DATAPATH",       STRING(1), 1) \
  FIELD(PHOTOLIBRARY,  "PAT:PHOTOLIBRARY",   STRING(1), 1) \
  FIELD(MAKEDISK,      "PAT:MAKEDISK",       STRING(1), 1) \
  FIELD(MYDISK,        "PAT:MYDISK",         STRING(1), 1) \
  FIELD(TESTDATA,      "PAT:TESTDATA",       STRING(1), 1) \
  FIELD(GAMEPATH,      "PAT:GAMEPATH",       STRING(1), 1) \
  FIELD(HELPPATH,      "PAT:HELPPATH",       STRING(1), 1) \
  FIELD(BOOT_SWITCH_1, "PAT:BOOT_SWITCH_1",  BYTE, 1) \
  FIELD(BOOT_SWITCH_2, "PAT:BOOT_SWITCH_2",  BYTE, 1) \
  FIELD(BOOT_SWITCH_3, "PAT:BOOT_SWITCH_3",  BYTE, 1) \
  FIELD(BOOT_SWITCH_4, "PAT:BOOT_SWITCH_4",  BYTE, 1) \
  FIELD(BOOT_SWITCH_5, "PAT:BOOT_SWITCH_5",  BYTE, 1) \
  FIELD(BOOT_SWITCH_6, "PAT:BOOT_SWITCH_6",  BYTE, 1) \
  FIELD(BOOT_SWITCH_7, "PAT:BOOT_SWITCH_7",  BYTE, 1) \
  FIELD(BOOT_SWITCH_8, "PAT:BOOT_SWITCH_8",  BYTE, 1) \
  FIELD(BOOT_SWITCH_9, "PAT:BOOT_SWITCH_9",  BYTE, 1) \
  FIELD(BOOT_SWITCH_10,"PAT:BOOT_SWITCH_10", BYTE, 1)
// Each entry becomes a record member that refers to the key declaration found under the quoted
// name. The result of keyOf() is dereferenced at once, so every name here must also stand in the
// keys of PathSetupTable(); add, rename or remove a key in both places together.
#define LEXO_PATHSETUP_KEYS(KEY) \
  KEY(PathCounterLimit, "Pat:PathCounterLimit")

// The order of the entries matters twice: it is the field order of the declaration, and the record
// binds its members in the same sequence. Memos are bound in a sequence of their own, so RegDetail
// is the first memo although it follows 36 fields. LAN1 to LAN8 and the other preset fields are
// named again as text in RegistrationNeuTable().
#define LEXO_REGISTRATIONNEU_LAYOUT(FIELD, MEMO) \
  FIELD(RegNumber,         "RegN:RegNumber",          DECIMAL(7, 0), 1) \
  FIELD(ADMISSIONNO,       "REGN:ADMISSIONNO",        STRING(8), 1) \
  FIELD(SURNAMESTUDENT,    "REGN:SURNAMESTUDENT",     STRING(20), 1) \
  FIELD(FIRSTNAMESTUDENT,  "REGN:FIRSTNAMESTUDENT",   STRING(20), 1) \
  FIELD(SEX,               "REGN:SEX",                STRING(1), 1) \
  FIELD(DATEBIRTH,         "REGN:DATEBIRTH",          LONG, 1) \
  FIELD(AGENOW,            "REGN:AGENOW",             DECIMAL(3, 0), 1) \
  FIELD(LANGUAGE,          "REGN:LANGUAGE",           STRING(20), 1) \
  FIELD(OTHERLANGUAGE,     "REGN:OTHERLANGUAGE",      STRING(20), 1) \
  FIELD(HOMEPHONENUMBER,   "REGN:HOMEPHONENUMBER",    STRING(15), 1) \
  FIELD(SCHOOLIN,          "REGN:SCHOOLIN",           STRING(30), 1) \
  FIELD(DATEARRIVED,       "REGN:DATEARRIVED",        LONG, 1) \
  FIELD(CURRGROUP,         "REGN:CURRGROUP",          STRING(1), 1) \
  FIELD(GROUPNAME,         "REGN:GROUPNAME",          STRING(50), 1) \
  FIELD(STATUS,            "REGN:STATUS",             BYTE, 1) \
  FIELD(EMAIL,             "REGN:EMAIL",              STRING(30), 1) \
  FIELD(CELL,              "REGN:CELL",               STRING(30), 1) \
  FIELD(PASSWORD,          "REGN:PASSWORD",           STRING(6), 1) \
  FIELD(FIRSTDATE,         "REGN:FIRSTDATE",          LONG, 1) \
  FIELD(LAN1,              "REGN:LAN1",               BYTE, 1) \
  FIELD(LAN2,              "REGN:LAN2",               BYTE, 1) \
  FIELD(LAN3,              "REGN:LAN3",               BYTE, 1) \
  FIELD(LAN4,              "REGN:LAN4",               BYTE, 1) \
  FIELD(LAN5,              "REGN:LAN5",               BYTE, 1) \
  FIELD(LAN6,              "REGN:LAN6",               BYTE, 1) \
  FIELD(LAN7,              "REGN:LAN7",               BYTE, 1) \
  FIELD(LAN8,              "REGN:LAN8",               BYTE, 1) \
  FIELD(HASCOMPUTER,       "REGN:HASCOMPUTER",        BYTE, 1) \
  FIELD(TIMETOTALSHOURS,   "REGN:TIMETOTALSHOURS",    DECIMAL(15, 2), 1) \
  FIELD(LANGUAGEHOME,      "REGN:LANGUAGEHOME",       STRING(1), 1) \
  FIELD(LANGUAGELEARN,     "REGN:LANGUAGELEARN",      STRING(1), 1) \
  FIELD(THIRDLANGUAGE,     "REGN:THIRDLANGUAGE",      STRING(1), 1) \
  FIELD(ONLYSELECTED,      "REGN:ONLYSELECTED",       BYTE, 1) \
  FIELD(DEFAULTBOOKNO,     "REGN:DEFAULTBOOKNO",      BYTE, 1) \
  FIELD(DEFAULTBOOKNAME,   "REGN:DEFAULTBOOKNAME",    STRING(20), 1) \
  FIELD(STUDYCOURSE,       "REGN:STUDYCOURSE",        STRING(10), 1) \
  MEMO(RegDetail,            "RegN:RegDetail",           400) \
  MEMO(ConfidentialComment,  "RegN:ConfidentialComment", 1000)
// The first argument is the C++ member name and the second the key's name in the declaration. The
// prefix is spelled "REGN:" in two names and "RegN:" in one, just as in RegistrationNeuTable();
// keep both spellings alike.
#define LEXO_REGISTRATIONNEU_KEYS(KEY) \
  KEY(REGISMASTER, "REGN:REGISMASTER") \
  KEY(SurnameKey,  "RegN:SurnameKey") \
  KEY(SCHOOLKEY,   "REGN:SCHOOLKEY")

// Detail goes through the MEMO parameter, so LEXO_FIELDS_OF leaves it out and LEXO_MEMOS_OF picks
// up nothing else. The declaration therefore has two fields and one memo.
#define LEXO_MASTERFILES_LAYOUT(FIELD, MEMO) \
  FIELD(GlobalName, "MAF:GlobalName", CSTRING(40), 1) \
  FIELD(FILENAME,   "MAF:FILENAME",   CSTRING(100), 1) \
  MEMO(Detail,      "MAF:Detail",     1000)
// Fields, memos and keys all become members of one struct, so a key's member name must differ from
// those of the fields and memos: Filename_Key stands beside FILENAME.
#define LEXO_MASTERFILES_KEYS(KEY) \
  KEY(GlobalNameKey, "MAF:GlobalNameKey") \
  KEY(Filename_Key,  "MAF:Filename_Key")

// MESSAGE1 to MESSAGE8 and ToolTip1 to ToolTip8 run in parallel, one of each per language. A field
// put in before MessageType would shift its position, and the rule in MultiMessageTable() that
// refers to it by the number 18 would have to change too.
#define LEXO_MULTIMESSAGE_LAYOUT(FIELD, MEMO) \
  FIELD(MessageGetter, "SAYIT:MessageGetter", STRING(40), 1) \
  FIELD(MESSAGE1,      "SAYIT:MESSAGE1",      STRING(40), 1) \
  FIELD(MESSAGE2,      "SAYIT:MESSAGE2",      STRING(40), 1) \
  FIELD(MESSAGE3,      "SAYIT:MESSAGE3",      STRING(40), 1) \
  FIELD(MESSAGE4,      "SAYIT:MESSAGE4",      STRING(40), 1) \
  FIELD(MESSAGE5,      "SAYIT:MESSAGE5",      STRING(40), 1) \
  FIELD(MESSAGE6,      "SAYIT:MESSAGE6",      STRING(40), 1) \
  FIELD(MESSAGE7,      "SAYIT:MESSAGE7",      STRING(40), 1) \
  FIELD(MESSAGE8,      "SAYIT:MESSAGE8",      STRING(40), 1) \
  FIELD(MessageType,   "SAYIT:MessageType",   STRING(1), 1) \
  FIELD(MessageField,  "SAYIT:MessageField",  STRING(30), 1) \
  FIELD(MESSAGEFROM,   "SAYIT:MESSAGEFROM",   STRING(20), 1) \
  FIELD(POSITIVE,      "SAYIT:POSITIVE",      BYTE, 1) \
  FIELD(NEGATIVE,      "SAYIT:NEGATIVE",      BYTE, 1) \
  FIELD(IMAGE,         "SAYIT:IMAGE",         CSTRING(50), 1) \
  FIELD(ACTIONSOUND,   "SAYIT:ACTIONSOUND",   CSTRING(50), 1) \
  FIELD(ACTIVE,        "SAYIT:ACTIVE",        BYTE, 1) \
  FIELD(LASTUPDATE,    "SAYIT:LASTUPDATE",    LONG, 1) \
  MEMO(ToolTip1, "SAYIT:ToolTip1", 200) \
  MEMO(ToolTip2, "SAYIT:ToolTip2", 200) \
  MEMO(ToolTip3, "SAYIT:ToolTip3", 200) \
  MEMO(ToolTip4, "SAYIT:ToolTip4", 200) \
  MEMO(ToolTip5, "SAYIT:ToolTip5", 200) \
  MEMO(ToolTip6, "SAYIT:ToolTip6", 200) \
  MEMO(ToolTip7, "SAYIT:ToolTip7", 200) \
  MEMO(ToolTip8, "SAYIT:ToolTip8", 200)
// The record gets these three as references into the declaration, not as copies. They stay valid
// because the declaration is a static object that outlives ordinary records.
#define LEXO_MULTIMESSAGE_KEYS(KEY) \
  KEY(MESSAGEKEY,      "SAYIT:MESSAGEKEY") \
  KEY(MessageFromKey,  "SAYIT:MessageFromKey") \
  KEY(MessageFieldKey, "SAYIT:MessageFieldKey")
// clang-format on

const tables::TableDecl& PathSetupTable();
// The table functions are declared ahead of the LEXO_RECORD lines because the record constructors
// generated there call them by name.
const tables::TableDecl& RegistrationNeuTable();
// Returns a reference to one shared constant object, so its address is the same on every call.
const tables::TableDecl& MasterFilesTable();
// The first call builds the declaration, and C++ makes that initialisation happen once even if two
// threads arrive together.
const tables::TableDecl& MultiMessageTable();

// The tables of this group for the dictionary: T(label, prefix, RecordType, declFunction).
#define LEXO_SYSTEM_TABLES(T) \
  T(PathSetup,       Pat,   PathSetupRecord,       PathSetupTable) \
  T(RegistrationNeu, RegN,  RegistrationNeuRecord, RegistrationNeuTable) \
  T(MasterFiles,     MAF,   MasterFilesRecord,     MasterFilesTable) \
  T(MultiMessage,    SAYIT, MultiMessageRecord,    MultiMessageTable)

// Each line expands to a struct whose constructor hands the table's declaration to Record and then
// initialises the members in the order written: fields, memos, keys. bindNextField() and
// bindNextMemo() depend on that order. PathSetupRecord, for example, gets 19 field members, no
// memo and one key. The key members are references, so one record cannot be assigned to another
// with "=".
LEXO_RECORD(PathSetupRecord, PathSetupTable, LEXO_PATHSETUP_LAYOUT, LEXO_PATHSETUP_KEYS)
LEXO_RECORD(RegistrationNeuRecord, RegistrationNeuTable, LEXO_REGISTRATIONNEU_LAYOUT, LEXO_REGISTRATIONNEU_KEYS)
LEXO_RECORD(MasterFilesRecord, MasterFilesTable, LEXO_MASTERFILES_LAYOUT, LEXO_MASTERFILES_KEYS)
LEXO_RECORD(MultiMessageRecord, MultiMessageTable, LEXO_MULTIMESSAGE_LAYOUT, LEXO_MULTIMESSAGE_KEYS)

}  // namespace lexo::dictionary
