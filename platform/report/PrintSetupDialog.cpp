/*
 * Lets the user pick a printer, a paper size and an orientation, starting from a given setup. The
 * constructor fills the printer list once; showPrinter refills the papers and the description for
 * the selected printer, and chosen reads the answer back from the widgets. Rows of the two lists
 * are used as indexes into printers_ and papers_, so each list must keep the order of its
 * container.
 */
#include "PrintSetupDialog.h"

#include "platform/window/FormButtons.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lexo::report {

PrintSetupDialog::PrintSetupDialog(std::vector<PrinterChoice> printers, const PrinterSetUp& current,
                                   PaperSource papers, QWidget* parent)
    : QDialog(parent), printers_(std::move(printers)), papersOf_(papers) {
  setObjectName(QStringLiteral("PrintSetupDialog"));
  setWindowTitle(QStringLiteral("Print Setup"));
  auto* layout = new QVBoxLayout(this);

  auto* printerBox = new QGroupBox(QStringLiteral("Printer"), this);
  auto* printerForm = new QFormLayout(printerBox);
  printer_ = new QComboBox(printerBox);
  printer_->setObjectName(QStringLiteral("PrinterName"));
  // A printer named in current wins over the default, which counts only when current names none.
  // With A (default) and B, current B gives row 1 and an empty name gives row 0; a name not in the
  // list leaves -1.
  int shown = -1;
  for (size_t n = 0; n < printers_.size(); ++n) {
    const PrinterChoice& p = printers_[n];
    // The bare name goes in as item data, so chosen returns it without the "(default)" suffix.
    printer_->addItem(p.isDefault ? QStringLiteral("%1 (default)").arg(p.name) : p.name, p.name);
    if (p.name == current.printer || (shown < 0 && current.printer.isEmpty() && p.isDefault)) shown = int(n);
  }
  auto* nameLabel = new QLabel(QStringLiteral("&Name:"), printerBox);
  nameLabel->setBuddy(printer_);
  printerForm->addRow(nameLabel, printer_);
  description_ = new QLabel(printerBox);
  description_->setObjectName(QStringLiteral("PrinterDescription"));
  printerForm->addRow(QStringLiteral("Comment:"), description_);
  layout->addWidget(printerBox);

  auto* row = new QHBoxLayout;
  auto* paperBox = new QGroupBox(QStringLiteral("Paper"), this);
  auto* paperForm = new QFormLayout(paperBox);
  paper_ = new QComboBox(paperBox);
  paper_->setObjectName(QStringLiteral("PaperSize"));
  // Another printer's papers may have longer names than the first printer's: both lists grow
  // with what they hold instead of keeping the width of their first showing.
  printer_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  paper_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  auto* sizeLabel = new QLabel(QStringLiteral("Si&ze:"), paperBox);
  sizeLabel->setBuddy(paper_);
  paperForm->addRow(sizeLabel, paper_);
  row->addWidget(paperBox, 1);

  auto* orientationBox = new QGroupBox(QStringLiteral("Orientation"), this);
  auto* orientation = new QVBoxLayout(orientationBox);
  // Radio buttons with the same parent exclude each other, so chosen needs to ask only landscape_.
  portrait_ = new QRadioButton(QStringLiteral("&Portrait"), orientationBox);
  portrait_->setObjectName(QStringLiteral("Portrait"));
  landscape_ = new QRadioButton(QStringLiteral("&Landscape"), orientationBox);
  landscape_->setObjectName(QStringLiteral("Landscape"));
  orientation->addWidget(portrait_);
  orientation->addWidget(landscape_);
  (current.orientation == QPageLayout::Landscape ? landscape_ : portrait_)->setChecked(true);
  row->addWidget(orientationBox);
  layout->addLayout(row);

  const auto [ok, cancel] = window::addOkCancelRow(layout, this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  printer_->setCurrentIndex(std::max(shown, 0));
  showPrinter(printer_->currentIndex(), current.paper);
  // Connected after the first fill, so setting the starting row does not ask for the papers twice.
  connect(printer_, &QComboBox::currentIndexChanged, this, [this](int index) {
    const int paper = paper_->currentIndex();
    // The conditional yields a copy of the size, which stays valid while showPrinter replaces
    // papers_.
    showPrinter(index, paper >= 0 && paper < papers_.size() ? papers_[paper] : QPageSize());
  });
}

void PrintSetupDialog::showPrinter(int index, const QPageSize& keep) {
  // An empty printer list has the current index -1 and ends here, with no papers shown.
  if (index < 0 || size_t(index) >= printers_.size()) return;
  const PrinterChoice& printer = printers_[size_t(index)];
  description_->setText(printer.description);
  papers_ = papersOf_(printer.name);
  paper_->clear();
  // Sizes are compared, not names. With Letter and A4 listed, keeping A4 gives row 1; keeping an
  // unlisted size gives the printer's default paper, or row 0 if that is not listed either.
  int chosen = -1, fallback = 0;
  for (int n = 0; n < papers_.size(); ++n) {
    paper_->addItem(papers_[n].name(), int(papers_[n].id()));
    if (chosen < 0 && keep.isValid() && papers_[n].isEquivalentTo(keep)) chosen = n;
    if (printer.defaultPaper.isValid() && papers_[n].isEquivalentTo(printer.defaultPaper)) fallback = n;
  }
  paper_->setCurrentIndex(chosen >= 0 ? chosen : fallback);
}

PrinterSetUp PrintSetupDialog::chosen() const {
  PrinterSetUp s;
  s.printer = printer_->currentData().toString();
  const int paper = paper_->currentIndex();
  // With no paper selected, s.paper stays as PrinterSetUp initialises it.
  if (paper >= 0 && paper < papers_.size()) s.paper = papers_[paper];
  s.orientation = landscape_->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
  return s;
}

}  // namespace lexo::report
