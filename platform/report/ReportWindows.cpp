/*
 * Shows how far a record pass has come, asks for the output target, and lets the finished pages be
 * read, zoomed and printed. The target dialog blocks until it is answered and returns a target
 * with a matching path; the preview runs beside the program and reports back through signals. The
 * preview holds its PageSpool by reference, so the spool must outlive the window. Page changes go
 * through showPage, which reads paper_, so usePrinterPaper has to run first. Screen and printer
 * share paintOnPaper and differ in the scale they pass to it.
 */
#include "ReportWindows.h"
#include "platform/window/WindowKeys.h"

#include "ProgramPrinter.h"
#include "ReportOutputs.h"
#include "platform/ini/IniManager.h"
#include "platform/window/FormButtons.h"
#include "platform/window/ScreenFit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace lexo::report {

// ---- Progress --------------------------------------------------------------------------------

ProgressWindow::ProgressWindow(QWidget* parent) : QWidget(parent, Qt::Dialog) {
  setWindowTitle(QStringLiteral("Progress..."));
  auto* layout = new QVBoxLayout(this);
  thermometer_ = new QProgressBar(this);
  thermometer_->setObjectName(QStringLiteral("PROGRESS:THERMOMETER"));
  thermometer_->setRange(0, 100);
  thermometer_->setValue(0);
  thermometer_->setTextVisible(false);
  userString_ = new QLabel(this);
  userString_->setObjectName(QStringLiteral("PROGRESS:USERSTRING"));
  userString_->setAlignment(Qt::AlignCenter);
  pctText_ = new QLabel(this);
  pctText_->setObjectName(QStringLiteral("PROGRESS:PCTTEXT"));
  pctText_->setAlignment(Qt::AlignCenter);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("PROGRESS:CANCEL"));
  window::setButtonRole(cancel_, window::ButtonRole::Cancel);
  layout->addWidget(thermometer_);
  layout->addWidget(userString_);
  layout->addWidget(pctText_);
  layout->addWidget(cancel_, 0, Qt::AlignCenter);
  // Fills the percent label before adjustSize below, so the window's size already allows for that
  // text.
  setPercent(0);
  setMinimumWidth(fontMetrics().averageCharWidth() * 40);
  adjustSize();
  screenfit::centreOn(this);
}

// Values outside 0 to 100 are limited, so a pass that reads more records than were counted stays
// at "100% Completed".
void ProgressWindow::setPercent(int percent) {
  percent = std::clamp(percent, 0, 100);
  thermometer_->setValue(percent);
  pctText_->setText(QStringLiteral("%1% Completed").arg(percent));
}

void ProgressWindow::setUserString(const QString& text) { userString_->setText(text); }

// ---- Target choice ---------------------------------------------------------------------------

QString withTargetExtension(const QString& path, Target target) {
  // Targets that write no file leave the path untouched.
  if (target != Target::Text && target != Target::Pdf) return path;
  const QString own = target == Target::Text ? QStringLiteral(".txt") : QStringLiteral(".pdf");
  const QString other = target == Target::Text ? QStringLiteral(".pdf") : QStringLiteral(".txt");
  // Case does not matter here: "List.TXT" is kept as typed for a text target.
  if (path.endsWith(own, Qt::CaseInsensitive)) return path;
  // With a text target "list.pdf" loses its last 4 characters and becomes "list.txt", while
  // "list.doc" falls through to the last line and becomes "list.doc.txt".
  if (path.endsWith(other, Qt::CaseInsensitive)) return path.left(path.size() - other.size()) + own;
  return path + own;
}

void tellReportOutput(QWidget* parent, const QString& text) {
  // A window of its own that waits for nobody: the learner reads it and closes it (OK, Enter or
  // Escape) while the program goes on; it does not take the keyboard from the window in use.
  auto* notice = new QDialog(parent);
  notice->setObjectName(QStringLiteral("ReportOutputNotice"));
  notice->setWindowTitle(QStringLiteral("Report Output"));
  // No pointer to the notice is kept after this function returns, so the dialog must delete itself
  // once it is closed.
  notice->setAttribute(Qt::WA_DeleteOnClose);
  notice->setAttribute(Qt::WA_ShowWithoutActivating);
  notice->setModal(false);
  auto* layout = new QVBoxLayout(notice);
  auto* label = new QLabel(text, notice);
  label->setObjectName(QStringLiteral("ReportOutputText"));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(label);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("&OK"), notice);
  ok->setObjectName(QStringLiteral("OK"));
  ok->setDefault(true);
  row->addWidget(ok);
  layout->addLayout(row);
  QObject::connect(ok, &QPushButton::clicked, notice, &QDialog::accept);
  notice->show();
}

// Builds the dialog with one radio button per target. The preset name is only stored here;
// updateFileField puts it into the field once a file target is chosen.
TargetChoice::TargetChoice(bool preview, bool text, bool pdf, const QString& presetFile, QWidget* parent)
    : QDialog(parent), preset_(presetFile) {
  setObjectName(QStringLiteral("ReportTarget"));
  setWindowTitle(QStringLiteral("Report Output"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Send the report to"), this);
  auto* choices = new QVBoxLayout(group);
  preview_ = new QRadioButton(QStringLiteral("&Printer (through the print preview)"), group);
  preview_->setObjectName(QStringLiteral("TargetPreview"));
  text_ = new QRadioButton(QStringLiteral("&Text file"), group);
  text_->setObjectName(QStringLiteral("TargetText"));
  pdf_ = new QRadioButton(QStringLiteral("P&DF file"), group);
  pdf_->setObjectName(QStringLiteral("TargetPdf"));
  // Targets not offered are hidden, not left out, so the later isChecked calls have all three
  // buttons to ask. The first choice is then the preview if offered, else PDF, else text.
  for (auto [button, offered] : {std::pair{preview_, preview}, {text_, text}, {pdf_, pdf}}) {
    button->setVisible(offered);
    choices->addWidget(button);
  }
  (preview ? preview_ : pdf ? pdf_ : text_)->setChecked(true);
  layout->addWidget(group);

  auto* fileRow = new QHBoxLayout;
  auto* fileLabel = new QLabel(QStringLiteral("&File name:"), this);
  fileName_ = new QLineEdit(this);
  fileName_->setObjectName(QStringLiteral("FileName"));
  fileLabel->setBuddy(fileName_);
  browse_ = new QPushButton(QStringLiteral("&Browse..."), this);
  browse_->setObjectName(QStringLiteral("Browse"));
  fileRow->addWidget(fileLabel);
  fileRow->addWidget(fileName_, 1);
  fileRow->addWidget(browse_);
  layout->addLayout(fileRow);

  const auto [ok, cancel] = window::addOkCancelRow(layout, this);

  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Connected after the first setChecked and after the file row is built, because updateFileField
  // uses fileName_ and browse_. A change of choice toggles two buttons and so runs the update
  // twice; the second run finds the ending already right.
  for (QRadioButton* b : {preview_, text_, pdf_}) connect(b, &QRadioButton::toggled, this, [this] { updateFileField(); });
  connect(browse_, &QPushButton::clicked, this, [this] {
    const bool isPdf = pdf_->isChecked();
    const QString chosen = QFileDialog::getSaveFileName(
        this, isPdf ? QStringLiteral("PDF File") : QStringLiteral("Text File"), fileName_->text(),
        isPdf ? QStringLiteral("PDF files (*.pdf)") : QStringLiteral("Text files (*.txt)"));
    // An empty answer means the file dialog was dismissed; the name already in the field then
    // stays.
    if (!chosen.isEmpty()) fileName_->setText(chosen);
  });
  // The first setChecked came before the connections, so the field's starting state has to be set
  // by hand.
  updateFileField();
}

// Brings the file row into line with the checked target. The preset fills an empty field only, so
// a typed name survives a change of target apart from its ending: "words.pdf" turns into
// "words.txt" when text is picked. Going back to the preview disables the field but keeps its
// name.
void TargetChoice::updateFileField() {
  const bool file = !preview_->isChecked();
  fileName_->setEnabled(file);
  browse_->setEnabled(file);
  if (file && fileName_->text().isEmpty()) fileName_->setText(preset_);
  // The name offered ends as the file of the chosen kind will.
  if (file && !fileName_->text().trimmed().isEmpty())
    fileName_->setText(withTargetExtension(fileName_->text().trimmed(), pdf_->isChecked() ? Target::Pdf : Target::Text));
}

// Runs the dialog modally. The choice starts as Target::None, so each early return before a target
// is set counts as cancelled.
TargetChoice::Choice TargetChoice::ask() {
  Choice choice;
  if (exec() != QDialog::Accepted) return choice;
  if (preview_->isChecked()) {
    choice.target = Target::Preview;
    return choice;
  }
  const bool isPdf = pdf_->isChecked();
  // A name of blanks counts as no name and leads to the file dialog below; dismissing that as well
  // cancels the whole choice.
  QString path = fileName_->text().trimmed();
  if (path.isEmpty())
    path = QFileDialog::getSaveFileName(parentWidget(), isPdf ? QStringLiteral("PDF File") : QStringLiteral("Text File"),
                                        QString(),
                                        isPdf ? QStringLiteral("PDF files (*.pdf)") : QStringLiteral("Text files (*.txt)"));
  if (path.isEmpty()) return choice;
  choice.target = isPdf ? Target::Pdf : Target::Text;
  // The ending is applied again here, since the name may have been edited after the last change of
  // target or may come from the file dialog.
  choice.localPath = withTargetExtension(path, choice.target);
  return choice;
}

// ---- Preview ---------------------------------------------------------------------------------

class PageView : public QWidget {
 public:
  PageView(PageSpool& pages, QWidget* parent) : QWidget(parent), pages_(pages) {
    setObjectName(QStringLiteral("PreviewPage"));
  }
  // Takes its own Page value from the spool, which paintEvent then draws from. An empty paper size
  // asks for the page's own paper.
  void setPage(int index, QSize paper) {
    page_ = pages_.page(index);
    paper_ = paper.isEmpty() ? page_.paper : paper;
    resizeToZoom();
  }
  QSize paper() const { return paper_; }
  const Page& page() const { return page_; }
  double zoom() const { return zoom_; }
  void setZoom(double pixelsPerUnit) {
    // The scale is in pixels per page unit. The limits keep repeated zoom steps from shrinking the
    // page to nothing or growing it without end.
    zoom_ = std::clamp(pixelsPerUnit, 0.01, 2.0);
    resizeToZoom();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(rect(), Qt::white);  // the paper
    paintOnPaper(p, page_, paper_, zoom_);
  }

 private:
  // The fixed size is what the scroll area scrolls over. The update is needed as well: a new page
  // of the same size causes no resize and would otherwise not be repainted.
  void resizeToZoom() {
    setFixedSize(qRound(paper_.width() * zoom_), qRound(paper_.height() * zoom_));
    update();
  }
  PageSpool& pages_;
  Page page_;
  QSize paper_;
  double zoom_ = 0.1;
};

// Builds the buttons, view and keys first, then settles zoom, paper, first page and window
// position in that order. The spool is kept by reference and is not owned.
PreviewWindow::PreviewWindow(PageSpool& pages, const QString& docName, const QString& iniSection, double zoom,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), pages_(pages), docName_(docName), iniSection_(iniSection) {
  setObjectName(QStringLiteral("PrintPreview"));
  setWindowTitle(QStringLiteral("Print Preview"));
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  auto button = [&](const char* name, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    bar->addWidget(b);
    return b;
  };
  QPushButton* printButton = button("Print", QStringLiteral("&Print"));
  previous_ = button("PreviousPage", QStringLiteral("P&revious Page"));
  next_ = button("NextPage", QStringLiteral("&Next Page"));
  pageLabel_ = new QLabel(this);
  pageLabel_->setObjectName(QStringLiteral("PageOf"));
  bar->addWidget(pageLabel_);
  bar->addStretch(1);
  QPushButton* zoomOut = button("ZoomOut", QStringLiteral("Zoom &Out"));
  QPushButton* zoomIn = button("ZoomIn", QStringLiteral("Zoom &In"));
  QPushButton* pageWidth = button("PageWidth", QStringLiteral("Page &Width"));
  QPushButton* close = button("Close", QStringLiteral("&Close"));
  window::setButtonRole(close, window::ButtonRole::Close);
  layout->addLayout(bar);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("PreviewArea"));
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);
  view_ = new PageView(pages, scroll_);
  scroll_->setWidget(view_);
  layout->addWidget(scroll_, 1);

  // The window closes only after a successful print; after a failure it stays open so that
  // printing can be tried again.
  connect(printButton, &QPushButton::clicked, this, [this] {
    if (print()) QWidget::close();
  });
  // No range check is needed here or for the keys, because showPage limits the index.
  connect(previous_, &QPushButton::clicked, this, [this] { showPage(current_ - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { showPage(current_ + 1); });
  // The factors undo each other, 1.25 * 0.8 = 1, so a step in and a step out return to the same
  // size unless a zoom limit was reached.
  connect(zoomIn, &QPushButton::clicked, this, [this] { zoomBy(1.25); });
  connect(zoomOut, &QPushButton::clicked, this, [this] { zoomBy(0.8); });
  connect(pageWidth, &QPushButton::clicked, this, [this] { fitPageWidth(); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  // The preview's own keys, declared with what they do where they are made, so keysTaken lists them.
  const auto ownKey = [this](Qt::Key key, const char* meaning, std::function<void()> act) {
    window::declareKey(this, QKeySequence(key), QLatin1String(meaning));
    ownKeys_.push_back({key, std::move(act)});
  };
  ownKey(Qt::Key_PageDown, "shows the next page", [this] { showPage(current_ + 1); });
  ownKey(Qt::Key_PageUp, "shows the previous page", [this] { showPage(current_ - 1); });
  ownKey(Qt::Key_Home, "shows the first page", [this] { showPage(0); });
  ownKey(Qt::Key_End, "shows the last page", [this] { showPage(pages_.pageCount() - 1); });
  ownKey(Qt::Key_Plus, "zooms in", [this] { zoomBy(1.25); });
  ownKey(Qt::Key_Minus, "zooms out", [this] { zoomBy(0.8); });

  // Turns percent into pixels per unit: at 96 dots per inch, 50 gives 48 pixels for each
  // UnitsPerInch units. Zero or a negative value leaves fitWidth_ set, and the scale is worked out
  // when the window is shown or resized.
  if (zoom > 0) {
    fitWidth_ = false;
    view_->setZoom(zoom / 100.0 * logicalDpiX() / UnitsPerInch);
  }
  const auto placement = INIMgr().fetchPlacement(iniSection_);
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  // Must come before showPage(0), which passes paper_ on to the view.
  usePrinterPaper();
  // Kept wholly on the screen, title bar and frame included, like every other window, at no less
  // than the width its buttons and page count need (known once its layout has been worked out).
  showPage(0);
  ensurePolished();
  layout->activate();
  // Size used without a usable stored placement: a 1024 by 768 area gives 768 by 691.
  const QSize fallback(area.width() * 3 / 4, area.height() * 9 / 10);
  // A stored placement counts only if it has a real size and touches this screen's area, so a
  // position kept from a screen no longer there is dropped in favour of the centre.
  const bool stored = placement && placement->width > 0 && placement->height > 0 &&
                      area.intersects(QRect(placement->x, placement->y, placement->width, placement->height));
  const QRect wanted = stored ? QRect(placement->x, placement->y, placement->width, placement->height)
                              : QRect(area.center() - QPoint(fallback.width() / 2, fallback.height() / 2), fallback);
  setGeometry(screenfit::placeWithin(wanted.x(), wanted.y(), wanted.width(), wanted.height(), fallback,
                                     minimumSize(), area, screenfit::frameAllowance()));
  // Set after the geometry, so that leaving the maximized state has a normal size to return to.
  if (stored && placement->maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

PreviewWindow::~PreviewWindow() = default;

int PreviewWindow::pageCount() const { return pages_.pageCount(); }

// The reverse of the constructor's conversion. It reports the scale in force, which can differ
// from the percent asked for once PageView has limited it.
double PreviewWindow::zoomPercent() const { return view_->zoom() * UnitsPerInch / logicalDpiX() * 100.0; }

// An empty text from printerMissing means there is a printer; any other text is the reason, which
// print passes on as its message.
void PreviewWindow::usePrinterPaper() {
  // Without a printer there is no printout to show: the report's own page is shown.
  paper_ = printerMissing().isEmpty() ? printerPaper() : std::nullopt;
}

QSize PreviewWindow::paperOf(const Page& page) const { return paper_ ? *paper_ : page.paper; }

// Limits the index to the pages there are, so -1 shows the first page. An empty spool must return
// early, as the limits would otherwise be 0 and -1, which std::clamp does not allow.
void PreviewWindow::showPage(int index) {
  if (pages_.pageCount() == 0) return;
  current_ = std::clamp(index, 0, pages_.pageCount() - 1);
  // Without printer paper an empty size is passed, which makes the view use the page's own.
  view_->setPage(current_, paper_ ? *paper_ : QSize());
  scroll_->verticalScrollBar()->setValue(0);
  updateControls();
}

// Leaves fit mode, so later resizing keeps the chosen scale until fitPageWidth is called again.
void PreviewWindow::zoomBy(double factor) {
  fitWidth_ = false;
  view_->setZoom(view_->zoom() * factor);
}

// Scales the page to the viewport less a margin and stays in fit mode, so resizing repeats this.
// With a viewport of 800 and a spacing of 6 the room is 800 - 12 - 4 = 784 pixels. At least 100 is
// used in a very narrow window, and a stand-by width serves while no page has been set.
void PreviewWindow::fitPageWidth() {
  fitWidth_ = true;
  const int room = scroll_->viewport()->width() - 2 * style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) - 4;
  const int paper = view_->paper().width() > 0 ? view_->paper().width() : 8500;
  view_->setZoom(double(std::max(room, 100)) / paper);
}

// current_ counts from 0 and the label from 1: index 2 of 5 pages reads "Page 3 of 5", with both
// buttons enabled.
void PreviewWindow::updateControls() {
  pageLabel_->setText(QStringLiteral("Page %1 of %2").arg(current_ + 1).arg(pages_.pageCount()));
  previous_->setEnabled(current_ > 0);
  next_->setEnabled(current_ + 1 < pages_.pageCount());
}

// Checks for a printer, refreshes the paper, then has printPages call back for each page to draw.
// The result tells the Print button whether to close the window.
bool PreviewWindow::print() {
  const QString missing = printerMissing();
  if (!missing.isEmpty()) {
    emit printFailed(missing);
    return false;
  }
  // The printer's set-up as it is now: the preview shows the pages as they are printed.
  const std::optional<QSize> shown = paper_;
  usePrinterPaper();
  // The view is redrawn only if the paper changed, since showPage also scrolls back to the top.
  if (paper_ != shown) showPage(current_);
  QString why;
  const bool done = printPages(docName_, pages_.pageCount(), [this](QPainter& painter, int n, int resolution) {
    // Pages are scaled by the printer's resolution in place of the screen zoom, so the zoom in the
    // preview has no effect on the printout.
    const Page page = pages_.page(n);
    paintOnPaper(painter, page, paperOf(page), double(resolution) / UnitsPerInch);
  }, &why);
  if (!why.isEmpty()) emit printFailed(why);
  if (done) {
    const PrinterSetUp setUp = printerSetUp();
    emit printed(setUp.printer, setUp.file);
  }
  return done;
}

// Saves the placement, then announces the end. The normal geometry is stored even while maximized,
// so that the next preview can open maximized and still be restored to its former size.
void PreviewWindow::closeEvent(QCloseEvent* event) {
  WindowPlacement p;
  const QRect r = normalGeometry().isValid() ? normalGeometry() : geometry();
  p.maximized = isMaximized();
  p.x = r.x();
  p.y = r.y();
  p.width = r.width();
  p.height = r.height();
  INIMgr().savePlacement(iniSection_, p);
  QWidget::closeEvent(event);
  // A window can be closed more than once; the flag makes finished go out a single time.
  if (!finished_) {
    finished_ = true;
    emit finished();
  }
}

// In fit mode the page follows the window's width; after a manual zoom its scale is left alone.
void PreviewWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (fitWidth_) fitPageWidth();
}

void PreviewWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (fitWidth_) fitPageWidth();
}

// The preview's own keys come first, then the keys common to all windows, then Qt's handling. Only
// the key code is compared, so plus works whether or not Shift is needed to type it.
void PreviewWindow::keyPressEvent(QKeyEvent* event) {
  for (const OwnKey& own : ownKeys_)
    if (event->key() == own.key) {
      own.act();
      return;
    }
  // Escape closes the preview, as in every other window.
  if (window::takeWindowKey(this, *event, true)) return;
  QWidget::keyPressEvent(event);
}

}  // namespace lexo::report
