// "Print Setup": the printer, its paper and the orientation, in one dialog over the system's
// printers.  The choice is only read here; the caller gives it to the program's printer.
//
// What must stay true: the papers offered are those of the printer shown; a paper the newly
// shown printer also takes stays chosen, otherwise its own default paper is; every paper's name
// is shown whole, whichever printer the dialog opened on; no two controls share a mnemonic.
#pragma once

#include "ProgramPrinter.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QRadioButton;

namespace lexo::report {

class PrintSetupDialog : public QDialog {
  Q_OBJECT
 public:
  using PaperSource = QList<QPageSize> (*)(const QString& printer);
  PrintSetupDialog(std::vector<PrinterChoice> printers, const PrinterSetUp& current, PaperSource papers,
                   QWidget* parent);
  PrinterSetUp chosen() const;

 private:
  void showPrinter(int index, const QPageSize& keep);
  std::vector<PrinterChoice> printers_;
  PaperSource papersOf_;
  QList<QPageSize> papers_;
  QComboBox* printer_;
  QLabel* description_;
  QComboBox* paper_;
  QRadioButton* portrait_;
  QRadioButton* landscape_;
};

}  // namespace lexo::report
