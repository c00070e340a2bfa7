// Everything of the report engine that needs Qt Print Support: a module of its own (lexo_printer)
// beside the programs, loaded on the first print, print preview or print set-up (see
// PrinterBackend.h).
#include "PrinterBackend.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace {

using lexo::report::PagePainter;
using lexo::report::PrinterChoice;
using lexo::report::PrinterSetUp;

QPrinter* programPrinter() {
  // Made on first use: finding the system's printers is slow and most runs print nothing.  Never
  // freed: a printer destroyed after the application object would reach for a print system
  // already gone.
  static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
  return printer;
}

std::vector<PrinterChoice> printers() {
  std::vector<PrinterChoice> list;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
    list.push_back({info.printerName(), info.description(), info.isDefault(), info.defaultPageSize()});
  return list;
}

QList<QPageSize> papers(const QString& printer) { return QPrinterInfo::printerInfo(printer).supportedPageSizes(); }

PrinterSetUp setUp() {
  const QPrinter& printer = *programPrinter();
  PrinterSetUp s;
  if (printer.outputFormat() == QPrinter::NativeFormat) s.printer = printer.printerName();
  else s.file = printer.outputFileName();
  s.paper = printer.pageLayout().pageSize();
  s.orientation = printer.pageLayout().orientation();
  return s;
}

void applySetUp(const PrinterSetUp& s) {
  QPrinter& printer = *programPrinter();
  // The printer first: a new printer brings its own default paper, which the choice replaces.
  // A printer chosen prints on it, never into a file the printer was writing before.
  if (!s.printer.isEmpty()) {
    if (!printer.outputFileName().isEmpty()) printer.setOutputFileName(QString());
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName() != s.printer)
      printer.setPrinterName(s.printer);
  }
  if (s.paper.isValid()) printer.setPageSize(s.paper);
  printer.setPageOrientation(s.orientation);
}

QString printerMissing() {
  QPrinter& printer = *programPrinter();
  // Without a print system Qt's printer is a PDF writer with no file: that is no printer.
  if (printer.outputFormat() == QPrinter::PdfFormat)
    return printer.outputFileName().isEmpty() ? QStringLiteral("No printer is installed.") : QString();
  if (QPrinterInfo::availablePrinterNames().isEmpty()) return QStringLiteral("No printer is installed.");
  if (!printer.isValid()) return QStringLiteral("The chosen printer is not available.");
  return QString();
}

bool printPages(const QString& docName, int pageCount, const PagePainter& paint, QString* why) {
  QPrinter& printer = *programPrinter();
  printer.setDocName(docName);
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer)) {
    *why = QStringLiteral("The printer could not start.");
    return false;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  const int resolution = printer.resolution();
  for (int n = 0; n < pageCount; ++n) {
    if (n > 0 && !printer.newPage()) {
      painter.end();
      *why = QStringLiteral("The printer stopped after page %1.").arg(n);
      return false;
    }
    paint(painter, n, resolution);
  }
  return painter.end();
}

}  // namespace

extern "C" Q_DECL_EXPORT const lexo::report::PrinterBackend* lexoPrinterBackend() {
  static const lexo::report::PrinterBackend table{programPrinter, printers,       papers,    setUp,
                                                  applySetUp,     printerMissing, printPages};
  return &table;
}
