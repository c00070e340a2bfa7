// Reads any table file the programs write and describes it: what it is (info) and every record
// in file order (dump).
//
// What must stay true: a file is identified without changing it (its label from its own meta
// table, read-only; a sealed file is the student register), a missing file is never created, and
// the records are read through the table layer under the table's own declaration, so the sealed
// register is read the way the program reads it.  Output is UTF-8.
#pragma once

#include "platform/tables/TableDecl.h"

#include <QString>
#include <QTextStream>

namespace lexo::inspect {

enum ExitCode : int {
  ExitOk = 0,
  ExitFileError = 1,     // missing, unreadable, not a table file, or not readable by its layout
  ExitUnknownLabel = 2,  // a table file whose label has no declaration here
  ExitUsage = 64,
};

// What a table file says about itself before the table layer opens it.
struct TableFileIdentity {
  QString path;  // absolute
  QString label;
  bool sealed = false;
  int storedVersion = -1;  // -1: the file names no version
  const tables::TableDecl* decl = nullptr;
};

// Finds the file's label, stored version and declaration without writing to it.  Returns an
// ExitCode, with the reason in *error when it is not ExitOk.
int identify(const QString& file, TableFileIdentity& identity, QString* error);

// "lexo-table info": label, prefix, versions, keys, field count, record size and record count.
int printInfo(const QString& file, QTextStream& out, QString* error);
// "lexo-table dump": one block per record in file order, one "Prefix:Field = value" line per
// field element and memo.
int printDump(const QString& file, QTextStream& out, QString* error);

// A text value as the dump shows it: in double quotes, with backslash, quote and control
// characters escaped, so every value stays on its line.
QString quotedText(const QString& text);

}  // namespace lexo::inspect
