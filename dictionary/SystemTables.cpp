/*
 * Builds the declarations of four tables, from which the typed records of the header are
 * constructed. Each function holds its declaration in a local static that a lambda fills on the
 * first call, so later calls return the same object. Fields and memos are expanded from the layout
 * macros, while keys, initial values and rules refer to those fields by name as plain text, so a
 * renamed field has to be changed here by hand as well. finish() is the last step before the
 * declaration is returned as const.
 */
#include "SystemTables.h"

#include <QDate>

namespace lexo::dictionary {

using tables::KeyDecl;
using tables::RuleDecl;
using tables::RuleKind;
using tables::TableDecl;

const TableDecl& PathSetupTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("PathSetup");
    t.version = 0;
    // This table has a fixed file name; the three tables below set fileNameGlobal instead.
    t.constantFileName = QStringLiteral("ProgPath.cfg");
    t.fields = LEXO_FIELDS_OF(LEXO_PATHSETUP_LAYOUT);
    t.keys = {KeyDecl{.name = "Pat:PathCounterLimit", .components = {{"Pat:PathCounter"}}, .unique = true,
                      .nocase = true, .optional = true, .primary = true, .autoNumber = true}};
    t.initialValues = {{"Pat:PathCounter", 1}};
    for (const char* drive : {"PAT:MASTERDRIVE", "PAT:DATAPATH", "PAT:PHOTOLIBRARY", "PAT:MAKEDISK", "PAT:MYDISK",
                              "PAT:TESTDATA", "PAT:GAMEPATH"})
      t.initialValues.push_back({drive, QStringLiteral("C")});
    // Gives PAT:BOOT_SWITCH_1 to PAT:BOOT_SWITCH_10. The upper bound has to follow the number of
    // switch fields in the layout.
    for (int i = 1; i <= 10; ++i) t.initialValues.push_back({QStringLiteral("PAT:BOOT_SWITCH_%1").arg(i), 0});
    // fieldNumber counts from 1 in layout order, and the counter comes first. Its initial value of
    // 1 lies within the range.
    t.rules = {RuleDecl{.fieldNumber = 1, .field = "Pat:PathCounter", .kind = RuleKind::Range, .low = 0, .high = 1,
                        .fieldText = "Pat:PathCounter", .ruleText = "0 .. 1"}};
    t.finish();
    return t;
  }();
  return decl;
}

const TableDecl& RegistrationNeuTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("RegistrationNeu");
    t.version = 34;
    t.fileNameGlobal = QStringLiteral("GLO:F_RegistrationNeu");
    t.ownerPassword = QStringLiteral("Quib");
    t.fields = LEXO_FIELDS_OF(LEXO_REGISTRATIONNEU_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_REGISTRATIONNEU_LAYOUT);
    // The number alone identifies a student. Two students with the same surname and first name can
    // both be stored, because SurnameKey is not unique.
    t.keys = {
        KeyDecl{.name = "REGN:REGISMASTER", .components = {{"RegN:RegNumber"}}, .unique = true, .nocase = true,
                .primary = true, .autoNumber = true, .description = "Student Number at School"},
        KeyDecl{.name = "RegN:SurnameKey", .components = {{"REGN:SURNAMESTUDENT"}, {"REGN:FIRSTNAMESTUDENT"}},
                .unique = false, .nocase = true},
        KeyDecl{.name = "REGN:SCHOOLKEY", .components = {{"REGN:SCHOOLIN"}}, .unique = false, .nocase = true,
                .optional = true, .description = "by School"},
    };
    t.initialValues = {{"REGN:STATUS", 1}};
    for (int i = 1; i <= 8; ++i) t.initialValues.push_back({QStringLiteral("REGN:LAN%1").arg(i), 0});
    t.initialValues.push_back({"REGN:ONLYSELECTED", 1});
    t.finish();
    return t;
  }();
  return decl;
}

const TableDecl& MasterFilesTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("MasterFiles");
    t.version = 3;
    t.fileNameGlobal = QStringLiteral("GLO:F_MasterFiles");
    t.fields = LEXO_FIELDS_OF(LEXO_MASTERFILES_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_MASTERFILES_LAYOUT);
    // Several entries may share a global name, but a file name may occur once, and "A.EXE" and
    // "a.exe" count as the same one.
    t.keys = {
        KeyDecl{.name = "MAF:GlobalNameKey", .components = {{"MAF:GlobalName"}}, .unique = false, .nocase = true,
                .optional = true},
        KeyDecl{.name = "MAF:Filename_Key", .components = {{"MAF:FILENAME"}}, .unique = true, .nocase = true,
                .optional = true},
    };
    t.finish();
    return t;
  }();
  return decl;
}

const TableDecl& MultiMessageTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("MultiMessage");
    t.version = 9;
    t.fileNameGlobal = QStringLiteral("GLO:F_MultiMessage");
    t.fields = LEXO_FIELDS_OF(LEXO_MULTIMESSAGE_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_MULTIMESSAGE_LAYOUT);
    t.keys = {
        KeyDecl{.name = "SAYIT:MESSAGEKEY", .components = {{"SAYIT:MessageGetter"}}, .unique = true, .nocase = true,
                .optional = true, .description = "by Message"},
        KeyDecl{.name = "SAYIT:MessageFromKey", .components = {{"SAYIT:MESSAGEFROM"}}, .unique = false,
                .nocase = true, .optional = true},
        KeyDecl{.name = "SAYIT:MessageFieldKey", .components = {{"SAYIT:MessageField"}}, .unique = false,
                .nocase = true, .optional = true},
    };
    // QDate() is Qt's null date, so a new text starts without an update date, not with today's.
    t.initialValues = {{"SAYIT:MessageType", QStringLiteral("M")},
                       {"SAYIT:POSITIVE", 1},
                       {"SAYIT:NEGATIVE", 1},
                       {"SAYIT:ACTIVE", 1},
                       {"SAYIT:LASTUPDATE", QDate()}};
    t.memoPlaces = {{"SAYIT:MessageGetter", 8}};
    // MessageType is the tenth FIELD of the layout; with the eight ToolTip memos counted too, its
    // number is 18. The initial value "M" is one of the listed codes.
    t.rules = {RuleDecl{.fieldNumber = 18, .field = "SAYIT:MessageType", .kind = RuleKind::List,
                        .list = "]M[]B[]F[]G[", .fieldText = "Message / Button / Field / Game",
                        .ruleText = "'Message','Button','Field','Game'"}};
    t.finish();
    return t;
  }();
  return decl;
}

}  // namespace lexo::dictionary
