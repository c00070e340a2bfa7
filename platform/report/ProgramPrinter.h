// The program's one printer.  The print set-up the learner makes (printer, paper, orientation)
// lasts for the run: every print set-up dialog and every printed report use this printer.
#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace lexo::report {

QPrinter& programPrinter();

// The print set-up dialog on the program's printer; true when the learner accepted it.
bool printSetup(QWidget* parent);

// Why the program's printer cannot print now (no printer installed), or empty.
QString printerMissing();

}  // namespace lexo::report
