// The program's one printer.  The print set-up the learner makes (printer, paper, orientation)
// lasts for the run: the preview shows the report on that paper and every print goes there.
//
// Everything that needs Qt Print Support lives in the printer module (PrinterBackend.h), loaded
// here on the first call.  Without the module nothing prints and the learner is told why.
#pragma once

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;

namespace lexo::report {

namespace msg {
enum : int {
  PrintSetupFailed = 142,  // the print set-up dialog could not be shown
};
}

// One of the system's printers.
struct PrinterChoice {
  QString name;
  QString description;
  bool isDefault = false;
  QPageSize defaultPaper;
};

// What the print set-up chooses.
struct PrinterSetUp {
  QString printer;  // empty: no printer, a PDF writer (to `file`, when it has one)
  QString file;
  QPageSize paper;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  bool operator==(const PrinterSetUp&) const = default;
};

// The program's printer; null when the printer module cannot be loaded.
QPrinter* programPrinter();

// The print set-up dialog on the program's printer: printer, paper and orientation; true when
// the learner accepted it.  Without the printer module or without any printer the learner gets
// a message and the answer is false.
bool printSetup(QWidget* parent);

// The system's printers (none without the module), the papers one takes, the program's
// printer's set-up and a new one for it.
std::vector<PrinterChoice> printers();
QList<QPageSize> printerPapers(const QString& printer);
PrinterSetUp printerSetUp();
void applyPrinterSetUp(const PrinterSetUp& setUp);

// The program's printer's paper as it lies (turned for landscape), in thousandths of an inch;
// none without the printer module.
std::optional<QSize> printerPaper();

// Why the program's printer cannot print now (no printer installed, no printer module), or empty.
QString printerMissing();

// Where a print goes, as the learner is told: the printer's name, or the file a PDF printer
// writes.
QString printerTarget();

// Paints page `page` (from 0) on a painter begun on a printer of `resolution` dots an inch.
using PagePainter = std::function<void(QPainter& painter, int page, int resolution)>;

// Prints pageCount pages on the program's printer under the document name docName.  False when
// it could not, with the reason in `why` (empty when only the printer's last step failed).
bool printPages(const QString& docName, int pageCount, const PagePainter& paint, QString* why);

}  // namespace lexo::report
