/*
 * Forwards the program's printing calls to the table of functions the printer module hands over.
 * Each public call reaches that table through loadedBackend(), and the first one loads the module.
 * Without a table the calls answer null, false or an empty value, or do nothing, and unloaded()
 * words the reason where one is told. The set-up is held by the module's printer, so what
 * printSetup() applies is what later calls read.
 */
#include "ProgramPrinter.h"

#include "PrintSetupDialog.h"
#include "PrinterBackend.h"
#include "platform/errors/GlobalErrors.h"
#include "ReportLayout.h"
#include "platform/process/ProgramModule.h"

#include <cmath>

namespace lexo::report {

namespace {

using BackendEntry = const PrinterBackend* (*)();
const ModuleEntry<BackendEntry> backendEntry{"lexo_printer", "lexoPrinterBackend", "printer"};

const PrinterBackend* loadedBackend() {
  // The first answer is kept for the run, null included: after a failed load no later call here
  // tries again.
  static const PrinterBackend* const table = [] {
    const BackendEntry entry = backendEntry.get();
    return entry ? entry() : nullptr;
  }();
  return table;
}

// Said as a sentence of its own: "The printer module could not be loaded: ..."
QString unloaded() {
  QString why;
  // Asked again only for the reason, which loadedBackend() does not keep.
  backendEntry.get(&why);
  if (!why.isEmpty()) why[0] = why[0].toUpper();
  return why + QLatin1Char('.');
}

void setUpFailed(const QString& why) {
  static bool defined = false;
  if (!defined) {
    defined = true;
    GlobalErrors().define(msg::PrintSetupFailed, QStringLiteral("Print Setup Error"),
                          QStringLiteral("The print set-up could not be opened.  %ErrorText"), LevelNotify);
  }
  ErrorStatus status;
  status.errorText = why;
  GlobalErrors().throwMessage(msg::PrintSetupFailed, status);
}

}  // namespace

QPrinter* programPrinter() {
  const PrinterBackend* printer = loadedBackend();
  return printer ? printer->programPrinter() : nullptr;
}

bool printSetup(QWidget* parent) {
  const PrinterBackend* printer = loadedBackend();
  if (!printer) {
    setUpFailed(unloaded());
    return false;
  }
  const std::vector<PrinterChoice> list = printer->printers();
  if (list.empty()) {
    // Said as printing says it: a print service that does not answer is not "no printer".
    const QString why = printer->printerMissing();
    // The reason is empty when the printer writes a PDF to a named file, yet the list has nothing
    // to offer.
    setUpFailed(why.isEmpty() ? QStringLiteral("No printer is installed.") : why);
    return false;
  }
  PrintSetupDialog dialog(list, printer->setUp(), printer->papers, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // Until the dialog is accepted the printer keeps its set-up; cancelling leaves it untouched.
  printer->applySetUp(dialog.chosen());
  return true;
}

std::vector<PrinterChoice> printers() {
  const PrinterBackend* printer = loadedBackend();
  return printer ? printer->printers() : std::vector<PrinterChoice>{};
}

QList<QPageSize> printerPapers(const QString& name) {
  const PrinterBackend* printer = loadedBackend();
  return printer ? printer->papers(name) : QList<QPageSize>{};
}

PrinterSetUp printerSetUp() {
  const PrinterBackend* printer = loadedBackend();
  return printer ? printer->setUp() : PrinterSetUp{};
}

void applyPrinterSetUp(const PrinterSetUp& setUp) {
  if (const PrinterBackend* printer = loadedBackend()) printer->applySetUp(setUp);
}

std::optional<QSize> printerPaper() {
  const PrinterBackend* printer = loadedBackend();
  if (!printer) return std::nullopt;
  const PrinterSetUp setUp = printer->setUp();
  if (!setUp.paper.isValid()) return std::nullopt;
  const QSizeF inches = setUp.paper.size(QPageSize::Inch);
  // The page size is upright whatever the orientation: Letter, 8.5 by 11 inches, gives 8500 by
  // 11000, and landscape swaps them to 11000 by 8500.
  const QSize paper(int(std::lround(inches.width() * UnitsPerInch)), int(std::lround(inches.height() * UnitsPerInch)));
  return setUp.orientation == QPageLayout::Landscape ? paper.transposed() : paper;
}

QString printerMissing() {
  const PrinterBackend* printer = loadedBackend();
  return printer ? printer->printerMissing() : unloaded();
}

QString printerTarget() {
  const PrinterSetUp setUp = printerSetUp();
  // Empty when there is neither a printer nor a file, as without the module.
  return setUp.printer.isEmpty() ? setUp.file : setUp.printer;
}

bool printPages(const QString& docName, int pageCount, const PagePainter& paint, QString* why) {
  const PrinterBackend* printer = loadedBackend();
  if (!printer) {
    *why = unloaded();
    return false;
  }
  // `why` is written only on some failures, so the caller passes a valid, empty string.
  return printer->printPages(docName, pageCount, paint, why);
}

}  // namespace lexo::report
