/*
 * Runs one report from the choice of its output to the finished file or preview. Init fetches the
 * header records and settles the target, and takeOpened starts the pass. A timer then reads
 * records in slices through step, which feed the composer and, through it, the sink; runPassNow
 * does the same in one go. A pass ends through finishPass, cancelPass, fail or a close request.
 * These clear running_ and stop the timer, so a tick arriving late does nothing.
 */
#include "ReportWindowManager.h"

#include "platform/errors/GlobalErrors.h"
#include "platform/window/LayoutBeforePaint.h"
#include "platform/window/WindowOwnership.h"

#include <QPushButton>
#include <QTimer>

namespace lexo::report {

namespace {

// One timer tick reads records for about as long as the tick lasts, so the pass never waits
// and "Cancel" is still answered between ticks.
constexpr int TickHundredths = 10;
// Ten hundredths of a second are 100 ms, the same interval the timer is started with.
constexpr qint64 StepBudgetMs = TickHundredths * 10;

// One setting shared by the reports of the program. At 0 it sets no limit, because step counts
// from 1 and so does not meet it.
int& recordsPerTick() {
  static int records = 0;
  return records;
}

void defineMessages() {
  static bool defined = false;
  if (defined) return;
  defined = true;
  GlobalErrors().define(msg::OutputFailed, QStringLiteral("Report Output Error"),
                        QStringLiteral("The report could not be written to %File.  Error: %ErrorText."), LevelNotify);
  GlobalErrors().define(msg::PrintFailed, QStringLiteral("Print Error"),
                        QStringLiteral("The report could not be printed.  %ErrorText"), LevelNotify);
}

}  // namespace

ReportWindowManager::ReportWindowManager(Context& context, const QString& procedureName)
    : WindowManager(context, procedureName) {
  // The pass is work done in slices so the progress window stays live, not a time the learner
  // sees, so it ticks on real time even while a test drives the program's clock.
  connect(&passTicks_, &QTimer::timeout, this, [this] { takeTick(); });
  info_.subject = procedureName;
  info_.producer = procedureName;
}

// The preview reads from the spool owned by sink_, so it is deleted here, before the members go.
// Its pointer is empty if the window has already been destroyed.
ReportWindowManager::~ReportWindowManager() {
  if (sink_ && running_) sink_->abandon();
  delete preview_.data();
}

void ReportWindowManager::offerTargets(bool preview, bool text, bool pdf) {
  offerPreview_ = preview;
  offerText_ = text;
  offerPdf_ = pdf;
}

// A fixed target skips the dialog in Init, and finishPass then does not announce where the file
// went.
void ReportWindowManager::fixTarget(Target target, const QString& localPath) {
  fixedTarget_ = target;
  fixedPath_ = localPath;
}

QWidget* ReportWindowManager::createWindow() {
  progress_ = new ProgressWindow;
  progress_->setObjectName(procedureName());
  progress_->setUserString(progressText_);
  connect(progress_->cancelButton(), &QPushButton::clicked, this, [this] { cancelPass(); });
  return progress_;
}

int ReportWindowManager::Init() {
  defineMessages();
  const int level = WindowManager::Init();
  if (level != LevelBenign) return level;
  fetchHeaderRecords();
  // Looked at after the header records are fetched and before the target is asked for, so a
  // withheld report ends without showing the dialog.
  if (withheld_) {
    cancelled_ = true;
    setResponse(RequestCancelled);
    return LevelCancel;
  }
  if (fixedTarget_ != Target::None) {
    target_ = fixedTarget_;
    outputPath_ = fixedPath_;
  } else {
    TargetChoice choice(offerPreview_, offerText_, offerPdf_, presetFile_, window()->parentWidget());
    const TargetChoice::Choice chosen = choice.ask();
    target_ = chosen.target;
    outputPath_ = chosen.localPath;
  }
  // No target counts as a cancel. The flag also keeps takeOpened from starting a pass later.
  if (target_ == Target::None) {
    cancelled_ = true;
    setResponse(RequestCancelled);
    return LevelCancel;
  }
  return LevelBenign;
}

// The timer stops first, so no tick reads on while the pass is cancelled and the file handed back.
int ReportWindowManager::Kill() {
  passTicks_.stop();
  if (running_) cancelPass();
  if (pass_.file) pass_.file->setReadColumns({});  // the context's next reader reads whole records
  if (preview_) preview_->close();
  return WindowManager::Kill();
}

// The sink must have begun before the composer is built on it. If it cannot begin, fail reports
// the reason and running_ stays false.
bool ReportWindowManager::startPass() {
  switch (target_) {
    case Target::Pdf: sink_ = std::make_unique<PdfOutput>(outputPath_, info_); break;
    case Target::Text: sink_ = std::make_unique<TextOutput>(outputPath_); break;
    default: {
      auto spool = std::make_unique<PageSpool>();
      // Not an owner: sink_ keeps the spool alive, and showPreview needs it under its own type to
      // read pages back.
      spool_ = spool.get();
      sink_ = std::move(spool);
    }
  }
  if (!sink_->begin()) {
    fail(sink_->error());
    return false;
  }
  composer_ = std::make_unique<ReportComposer>(geometry_, header_.controls().empty() ? nullptr : &header_,
                                               footer_.controls().empty() ? nullptr : &footer_, *sink_);
  composer_->setFirstPageNumber(firstPage_);
  running_ = true;
  openReport();
  if (pass_.file) {
    total_ = pass_.file->records();
    pass_.file->setReadColumns(pass_.fields);
    // Starting partway needs both a start and a key, and startAt runs before setOrderFromBuffer so
    // that its values are there to start from. Otherwise the file is read in the order of the key
    // from its beginning.
    if (pass_.startAt && pass_.key) {
      pass_.startAt();
      pass_.file->setOrderFromBuffer(*pass_.key);
    } else {
      pass_.file->setOrder(pass_.key);
    }
  }
  return true;
}

void ReportWindowManager::setRecordsPerTick(int records) { recordsPerTick() = records; }

// Returns true when the pass is over: no more records, out of range, a failed composer or a stop
// from outside. False means that records remain for the next call. A negative budget reads on to
// the end.
bool ReportWindowManager::step(qint64 budgetMs) {
  QElapsedTimer clock;
  clock.start();
  int records = 0;
  while (running_) {
    if (!pass_.file || pass_.file->next() != tables::Status::Ok) return true;
    ++done_;
    // Leaving the range ends the pass, as the records come in key order and later ones lie outside
    // too. A record refused by the filter is merely skipped, though it counts towards the
    // progress.
    if (pass_.inRange && !pass_.inRange()) return true;
    if (pass_.filter && !pass_.filter()) continue;
    takeRecord();
    if (composer_->failed()) return true;
    // Checked after a record is taken, so even a slow one moves the pass forward. With 5 records
    // per tick, the fifth ends the slice if the time has not done so before.
    if (budgetMs >= 0 && (clock.elapsed() >= budgetMs || ++records == recordsPerTick())) break;
  }
  // Records read out of those in the file: 50 of 200 give 25. An empty file is left out, as it
  // would divide by zero.
  if (progress_ && total_ > 0) progress_->setPercent(int(done_ * 100 / total_));
  return !running_;
}

void ReportWindowManager::takeOpened() {
  // A second call must not start another pass, whether the first is running, finished or
  // cancelled.
  if (running_ || passOver_ || cancelled_) return;
  if (!startPass()) return;
  // The first records are read at once; the timer then keeps the pass going.
  if (step(StepBudgetMs)) finishPass();
  else passTicks_.start(TickHundredths * 10);
}

void ReportWindowManager::takeTick() {
  if (!running_) return;
  if (step(StepBudgetMs)) finishPass();
}

bool ReportWindowManager::runPassNow() {
  target_ = fixedTarget_;
  outputPath_ = fixedPath_;
  if (!startPass()) return false;
  // Without a budget this returns when the pass is over, so finishPass can follow directly and no
  // timer is needed.
  step(-1);
  finishPass();
  return !cancelled_;
}

// Refused before startPass has built the composer.
bool ReportWindowManager::print(const Band& detail) { return composer_ && composer_->print(detail); }

void ReportWindowManager::finishPass() {
  if (!running_) return;
  passTicks_.stop();
  running_ = false;
  if (pass_.file) pass_.file->setReadColumns({});
  passOver_ = true;
  // The order matters: the composer first hands its last page to the sink, and then the sink
  // completes the output. If the composer failed, neither is called and the sink is abandoned
  // below.
  const bool ok = !composer_->failed() && composer_->finish() && sink_->finish();
  // Read after the composer's finish, which may still have added a page.
  pagesPrinted_ = composer_->pagesDone();
  if (!ok) {
    const QString why = sink_->error();
    sink_->abandon();
    fail(why);
    return;
  }
  if (progress_) progress_->setPercent(100);
  setResponse(RequestCompleted);
  // A preview does not end the report here; that waits until the preview window is finished.
  if (target_ == Target::Preview) {
    showPreview();
    return;
  }
  // A file the learner chose: said where it is.  A file made for another use (a mail) is that
  // use's to mention.
  if (fixedTarget_ == Target::None)
    tellReportOutput(window() ? window()->parentWidget() : nullptr,
                     QStringLiteral("The report \"%1\" was written to %2.").arg(info_.title, outputPath_));
  post();
}

void ReportWindowManager::showPreview() {
  QWidget* caller = window() ? window()->parentWidget() : nullptr;
  if (window()) window()->hide();
  preview_ = new PreviewWindow(*spool_, info_.title, procedureName() + QStringLiteral(" Preview"), previewZoom_, caller);
  // Closing must not delete the window, because this object deletes it in its destructor.
  preview_->setAttribute(Qt::WA_DeleteOnClose, false);
  if (caller) window::holdCaller(caller, preview_);
  connect(preview_, &PreviewWindow::printFailed, this, [this](const QString& why) {
    context().GlobalErrorStatus.errorText = why;
    GlobalErrors().throwMessage(msg::PrintFailed, context().GlobalErrorStatus);
  });
  // The caller may be gone by the time printing is done, so it is held by a pointer that then
  // turns empty. An empty printer name means that the output went to a file.
  connect(preview_, &PreviewWindow::printed, this, [this, caller = QPointer<QWidget>(caller)](const QString& printer, const QString& file) {
    tellReportOutput(caller.data(), printer.isEmpty()
                                 ? QStringLiteral("The report \"%1\" was written to %2.").arg(info_.title, file)
                                 : QStringLiteral("The report \"%1\" was sent to the printer %2.").arg(info_.title, printer));
  });
  connect(preview_, &PreviewWindow::finished, this, [this] { post(); });
  preview_->show();
  window::layOutBeforeFirstPaint();
  preview_->activateWindow();
}

// Serves the Cancel button and Kill. Abandoning the sink removes the partial output, and an older
// file at the target stays as it was.
void ReportWindowManager::cancelPass() {
  passTicks_.stop();
  if (running_ && sink_) sink_->abandon();
  running_ = false;
  cancelled_ = true;
  setResponse(RequestCancelled);
  post();
}

// The pass is stopped before the message is raised, so no tick can run on the failed sink while
// the message is shown. The file and error text fill the places left in the message.
void ReportWindowManager::fail(const QString& why) {
  running_ = false;
  passTicks_.stop();
  context().GlobalErrorStatus.file = outputPath_;
  context().GlobalErrorStatus.errorText = why;
  GlobalErrors().throwMessage(msg::OutputFailed, context().GlobalErrorStatus);
  setResponse(RequestCancelled);
  post();
}

// Does the work of cancelPass except for posting, since the window is already closing. The request
// is granted in either case.
bool ReportWindowManager::takeCloseRequest() {
  // Closing the progress window while the pass runs is a cancel.
  if (running_) {
    passTicks_.stop();
    if (sink_) sink_->abandon();
    running_ = false;
    cancelled_ = true;
    setResponse(RequestCancelled);
  }
  return true;
}

}  // namespace lexo::report
