// How a table is declared once and used two ways.
//
// Each table lists its fields and memos in one macro list, FIELD(member, "Prefix:Name", type, dim)
// and MEMO(member, "Prefix:Name", size).  The list builds both the table declaration that the
// engine serves (names, types, widths, order) and the typed record buffer whose members carry
// the fields' own names, so the list and the buffer can never drift apart.
#pragma once

#include "platform/tables/Record.h"
#include "platform/tables/TableDecl.h"

#define LEXO_DECL_FIELD(member, name, type, dim) ::lexo::tables::FieldDecl{QStringLiteral(name), type, dim},
#define LEXO_DECL_MEMO(member, name, size) ::lexo::tables::MemoDecl{QStringLiteral(name), size},
#define LEXO_SKIP_FIELD(member, name, type, dim)
#define LEXO_SKIP_MEMO(member, name, size)
#define LEXO_MEMBER_FIELD(member, name, type, dim) ::lexo::tables::FieldRef member{bindNextField(QStringLiteral(name))};
#define LEXO_MEMBER_MEMO(member, name, size) ::lexo::tables::FieldRef member{bindNextMemo(QStringLiteral(name))};
#define LEXO_MEMBER_KEY(member, name) const ::lexo::tables::KeyDecl& member = *decl().keyOf(QStringLiteral(name));

// The field and memo lists of a table's LAYOUT macro, as declarations.
#define LEXO_FIELDS_OF(LAYOUT) {LAYOUT(LEXO_DECL_FIELD, LEXO_SKIP_MEMO)}
#define LEXO_MEMOS_OF(LAYOUT) {LAYOUT(LEXO_SKIP_FIELD, LEXO_DECL_MEMO)}

// The typed record buffer of a table: its fields, memos and keys as members.
#define LEXO_RECORD(RecordType, declFunction, LAYOUT, KEYS)          \
  struct RecordType : ::lexo::tables::Record {                       \
    RecordType() : ::lexo::tables::Record(declFunction()) {}        \
    LAYOUT(LEXO_MEMBER_FIELD, LEXO_MEMBER_MEMO)                      \
    KEYS(LEXO_MEMBER_KEY)                                            \
  };
