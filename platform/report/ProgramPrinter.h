// The program's one printer.  The print set-up the learner makes (printer, paper, orientation)
// lasts for the run: every print set-up dialog and every printed report use this printer.
//
// Everything that needs Qt Print Support lives in the printer module (PrinterBackend.h), loaded
// here on the first call.  Without the module nothing prints and the learner is told why.
#pragma once

#include <QString>
#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace lexo::report {

namespace msg {
enum : int {
  PrintSetupFailed = 142,  // the print set-up dialog could not be shown
};
}

// The program's printer; null when the printer module cannot be loaded.
QPrinter* programPrinter();

// The print set-up dialog on the program's printer; true when the learner accepted it.  Without
// the printer module the learner gets a message and the answer is false.
bool printSetup(QWidget* parent);

// The translator's print set-up: the same dialog on a printer of its own, forgotten when it closes.
bool printSetupOnce(QWidget* parent);

// Why the program's printer cannot print now (no printer installed, no printer module), or empty.
QString printerMissing();

// Paints page `page` (from 0) on a painter begun on a printer of `resolution` dots an inch.
using PagePainter = std::function<void(QPainter& painter, int page, int resolution)>;

// Prints pageCount pages on the program's printer under the document name docName.  False when
// it could not, with the reason in `why` (empty when only the printer's last step failed).
bool printPages(const QString& docName, int pageCount, const PagePainter& paint, QString* why);

}  // namespace lexo::report
