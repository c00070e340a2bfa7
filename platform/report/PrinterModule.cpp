// Everything of the report engine that needs Qt Print Support: a module of its own (lexo_printer)
// beside the programs, loaded on the first print, print preview or print set-up (see
// PrinterBackend.h).
#include "PrinterBackend.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

#if defined(Q_OS_UNIX)
#include <dlfcn.h>
#endif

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

// Whether the print service answers.  The toolkit lists no printer both when none is installed
// and when the service is stopped; only the second is a thing a school can mend at once, so it
// is asked for here, through the print system's own client library (the toolkit's print plug-in
// has loaded it already) and its own idea of where the service is.
bool printServiceAnswers() {
#if defined(Q_OS_UNIX)
  struct Client {
    const char* (*server)() = nullptr;
    int (*port)() = nullptr;
    void* (*connect)(const char*, int, void*, int, int, int, int, int*) = nullptr;
    void (*close)(void*) = nullptr;
  };
  static const Client client = [] {
    Client c;
    void* library = ::dlopen("libcups.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return c;
    c.server = reinterpret_cast<const char* (*)()>(::dlsym(library, "cupsServer"));
    c.port = reinterpret_cast<int (*)()>(::dlsym(library, "ippPort"));
    c.connect = reinterpret_cast<void* (*)(const char*, int, void*, int, int, int, int, int*)>(::dlsym(library, "httpConnect2"));
    c.close = reinterpret_cast<void (*)(void*)>(::dlsym(library, "httpClose"));
    return c;
  }();
  // Without the client library there is no such service to ask: the toolkit's answer stands.
  if (!client.server || !client.port || !client.connect || !client.close) return true;
  const int unspecifiedFamily = 0, encryptionIfRequested = 0, blocking = 1, waitMs = 3000;
  void* connection = client.connect(client.server(), client.port(), nullptr, unspecifiedFamily, encryptionIfRequested, blocking,
                                    waitMs, nullptr);
  if (!connection) return false;
  client.close(connection);
#endif
  return true;
}

// Why no printer of the system can be used, the printer chosen named.
QString noPrinter(const QString& chosen) {
  if (printServiceAnswers()) return QStringLiteral("No printer is installed.");
  if (chosen.isEmpty()) return QStringLiteral("The print service does not answer, so no printer can be reached.  Ask for it to be started.");
  return QStringLiteral("The print service does not answer, so the printer \"%1\" cannot be reached.  Ask for the print "
                        "service to be started.").arg(chosen);
}

QString printerMissing() {
  QPrinter& printer = *programPrinter();
  const QString chosen = printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
  // Without a print system Qt's printer is a PDF writer with no file: that is no printer.
  if (printer.outputFormat() == QPrinter::PdfFormat)
    return printer.outputFileName().isEmpty() ? noPrinter(chosen) : QString();
  if (QPrinterInfo::availablePrinterNames().isEmpty()) return noPrinter(chosen);
  if (!printer.isValid()) return QStringLiteral("The chosen printer \"%1\" is not available.").arg(chosen);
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
