// The printer side of the report engine, built as a module of its own (lexo_printer) next to the
// programs and loaded on the first print, print preview or print set-up.
//
// Why: Qt Print Support and its initialisers cost every start a good share of the dynamic
// loader's work, while most runs never print.
// What must stay true: the table holds every call that needs Print Support; the program and the
// module are built together, so the table needs no version.
#pragma once

#include "ProgramPrinter.h"

namespace lexo::report {

struct PrinterBackend {
  // The program's one printer, made on first use and kept for the run.
  QPrinter* (*programPrinter)();
  // The system's printers (the default one marked) and the papers one of them takes.
  std::vector<PrinterChoice> (*printers)();
  QList<QPageSize> (*papers)(const QString& printer);
  // The program's printer's set-up, and a new one for it (a printer of the list).
  PrinterSetUp (*setUp)();
  void (*applySetUp)(const PrinterSetUp& setUp);
  // Why the program's printer cannot print now, or empty.
  QString (*printerMissing)();
  // Prints the pages on the program's printer; false with the reason in `why` (left empty when
  // only the printer's last step failed).
  bool (*printPages)(const QString& docName, int pageCount, const PagePainter& paint, QString* why);
};

}  // namespace lexo::report
