#include "ProgramPrinter.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace lexo::report {

QPrinter& programPrinter() {
  // Made on first use: finding the system's printers is slow and most runs print nothing.
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

bool printSetup(QWidget* parent) {
  QPageSetupDialog dialog(&programPrinter(), parent);
  dialog.setObjectName(QStringLiteral("PrintSetupDialog"));
  return dialog.exec() == QDialog::Accepted;
}

QString printerMissing() {
  QPrinter& printer = programPrinter();
  if (printer.outputFormat() == QPrinter::PdfFormat) return QString();
  if (QPrinterInfo::availablePrinterNames().isEmpty()) return QStringLiteral("No printer is installed.");
  if (!printer.isValid()) return QStringLiteral("The chosen printer is not available.");
  return QString();
}

}  // namespace lexo::report
