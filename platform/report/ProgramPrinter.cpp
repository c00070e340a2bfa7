#include "ProgramPrinter.h"

#include "PrinterBackend.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/process/ProgramModule.h"

namespace lexo::report {

namespace {

struct Loaded {
  const PrinterBackend* table = nullptr;
  QString error;
};

const Loaded& loaded() {
  static const Loaded result = [] {
    Loaded r;
    using Entry = const PrinterBackend* (*)();
    QString why;
    if (auto entry = reinterpret_cast<Entry>(resolveProgramModule(QStringLiteral("lexo_printer"), "lexoPrinterBackend", &why)))
      r.table = entry();
    else
      r.error = QStringLiteral("The printer module could not be loaded (%1).").arg(why);
    return r;
  }();
  return result;
}

bool setUp(QWidget* parent, bool onProgramPrinter) {
  if (const PrinterBackend* printer = loaded().table) return printer->printSetup(parent, onProgramPrinter);
  static bool defined = false;
  if (!defined) {
    defined = true;
    GlobalErrors().define(msg::PrintSetupFailed, QStringLiteral("Print Setup Error"),
                          QStringLiteral("The print set-up could not be opened.  %ErrorText"), LevelNotify);
  }
  ErrorStatus status;
  status.errorText = loaded().error;
  GlobalErrors().throwMessage(msg::PrintSetupFailed, status);
  return false;
}

}  // namespace

QPrinter* programPrinter() {
  const PrinterBackend* printer = loaded().table;
  return printer ? printer->programPrinter() : nullptr;
}

bool printSetup(QWidget* parent) { return setUp(parent, true); }

bool printSetupOnce(QWidget* parent) { return setUp(parent, false); }

QString printerMissing() {
  const PrinterBackend* printer = loaded().table;
  return printer ? printer->printerMissing() : loaded().error;
}

bool printPages(const QString& docName, int pageCount, const PagePainter& paint, QString* why) {
  const PrinterBackend* printer = loaded().table;
  if (!printer) {
    *why = loaded().error;
    return false;
  }
  return printer->printPages(docName, pageCount, paint, why);
}

}  // namespace lexo::report
