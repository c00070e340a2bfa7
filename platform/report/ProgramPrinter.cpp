#include "ProgramPrinter.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace lexo::report {

QPrinter& programPrinter() {
  // Made on first use: finding the system's printers is slow and most runs print nothing.  Never
  // freed: a printer destroyed after the application object would reach for a print system
  // already gone.
  static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}

bool printSetup(QWidget* parent) {
  QPageSetupDialog dialog(&programPrinter(), parent);
  dialog.setObjectName(QStringLiteral("PrintSetupDialog"));
  return dialog.exec() == QDialog::Accepted;
}

QString printerMissing() {
  QPrinter& printer = programPrinter();
  // Without a print system Qt's printer is a PDF writer with no file: that is no printer.
  if (printer.outputFormat() == QPrinter::PdfFormat)
    return printer.outputFileName().isEmpty() ? QStringLiteral("No printer is installed.") : QString();
  if (QPrinterInfo::availablePrinterNames().isEmpty()) return QStringLiteral("No printer is installed.");
  if (!printer.isValid()) return QStringLiteral("The chosen printer is not available.");
  return QString();
}

}  // namespace lexo::report
