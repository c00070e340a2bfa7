// Everything of the report engine that needs Qt Print Support: a module of its own (lexo_printer)
// beside the programs, loaded on the first print or print set-up (see PrinterBackend.h).
#include "PrinterBackend.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

using lexo::report::PagePainter;

QPrinter* programPrinter() {
  // Made on first use: finding the system's printers is slow and most runs print nothing.  Never
  // freed: a printer destroyed after the application object would reach for a print system
  // already gone.
  static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
  return printer;
}

bool printSetup(QWidget* parent, bool onProgramPrinter) {
  if (!onProgramPrinter) {
    QPrinter printer;
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
  }
  QPageSetupDialog dialog(programPrinter(), parent);
  dialog.setObjectName(QStringLiteral("PrintSetupDialog"));
  return dialog.exec() == QDialog::Accepted;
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
  static const lexo::report::PrinterBackend table{programPrinter, printSetup, printerMissing, printPages};
  return &table;
}
