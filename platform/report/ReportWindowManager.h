// A report procedure: the window manager of every printed list.
//
// Init names the procedure, opens its tables, builds the "Progress..." window at the position the
// INI file keeps under the procedure's name, lets the report fetch its header records and asks
// for the output target; cancelling that choice ends the procedure at once, without output and
// without a message.  Ask shows the progress window and runs the pass: one table in one key
// order (optionally from a start position, while a range holds, with a filter), calling the
// report's record step for each record; the record step prints detail bands.  At the end the
// pages go to the chosen file, or to the preview, from which they may be printed on the
// program's printer.  "Cancel" ends the pass and nothing is written.  Kill closes the tables and
// saves the position.
//
// A report is a short declaration: its bands (built once in the constructor, their controls
// reading the report's own variables), its pass and its record step.
#pragma once

#include "ReportComposer.h"
#include "ReportOutputs.h"
#include "ReportWindows.h"
#include "platform/window/WindowManager.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace lexo::report {

namespace msg {
enum : int {
  OutputFailed = 140,  // a report file could not be written
  PrintFailed = 141,   // the printer could not print the preview's pages
};
}

class ReportWindowManager : public WindowManager {
  Q_OBJECT

 public:
  ReportWindowManager(Context& context, const QString& procedureName);
  ~ReportWindowManager() override;

  int Init() override;
  int Kill() override;

  Target target() const { return target_; }
  QString outputPath() const { return outputPath_; }
  int pagesPrinted() const { return pagesPrinted_; }
  bool cancelled() const { return cancelled_; }
  PreviewWindow* preview() const { return preview_; }

  // The whole pass in one go, without the progress window's timer (benchmarks); the target must
  // be fixed.  False when the output failed.
  bool runPassNow();

  // At most this many records per timer tick (0: as many as fit in the tick); lets a test stop
  // a pass half way.
  static void setRecordsPerTick(int records);

 protected:
  struct Pass {
    tables::FileManager* file = nullptr;
    const tables::KeyDecl* key = nullptr;     // nullptr: file order
    std::function<void()> startAt;            // fills the key's values to start from
    std::function<bool()> inRange;            // false ends the pass
    std::function<bool()> filter;             // false skips the record
    // The fields the record step, the range and the filter read (FieldRef slots): only these are
    // read of each record.  Empty: whole records.
    std::vector<int> fields;
  };

  // ---- the declaration ----
  void setPass(Pass pass) { pass_ = std::move(pass); }
  void setPageHeader(Band band) { header_ = std::move(band); }
  void setPageFooter(Band band) { footer_ = std::move(band); }
  PageGeometry& geometry() { return geometry_; }
  DocumentInfo& documentInfo() { return info_; }
  void offerTargets(bool preview, bool text, bool pdf);
  void presetFileName(const QString& localPath) { presetFile_ = localPath; }
  // Writes to this file without asking (a report made for mailing).
  void fixTarget(Target target, const QString& localPath = QString());
  void setFirstPageNumber(int number) { firstPage_ = number; }
  // Called by fetchHeaderRecords when there is nothing to report on: Init then ends the report
  // as cancelled, without asking for a target and without writing a file.
  void withholdOutput() { withheld_ = true; }
  // -1: the page width fills the preview; otherwise percent of the real size.
  void setPreviewZoom(double zoom) { previewZoom_ = zoom; }
  void setProgressText(const QString& text) { progressText_ = text; }

  // ---- the report's steps ----
  // Reads the records the page header shows (before the target choice).
  virtual void fetchHeaderRecords() {}
  // After the report opened, before the first record (date stamps).
  virtual void openReport() {}
  // One record of the pass: set the band's values and print it.
  virtual void takeRecord() = 0;

  bool print(const Band& detail);
  int pageNumber() const { return composer_ ? composer_->pageNumber() : firstPage_; }

  QWidget* createWindow() override;
  void takeOpened() override;
  bool takeCloseRequest() override;

 private:
  bool startPass();
  void takeTick();
  // Reads records for at most budgetMs (negative: to the end); true when the pass is over.
  bool step(qint64 budgetMs);
  void finishPass();
  void cancelPass();
  void fail(const QString& why);
  void showPreview();

  Pass pass_;
  Band header_;
  Band footer_;
  PageGeometry geometry_;
  DocumentInfo info_;
  bool offerPreview_ = true, offerText_ = true, offerPdf_ = true;
  QString presetFile_;
  Target fixedTarget_ = Target::None;
  QString fixedPath_;
  int firstPage_ = 1;
  bool withheld_ = false;
  double previewZoom_ = -1;
  QString progressText_;

  Target target_ = Target::None;
  QString outputPath_;
  bool cancelled_ = false;
  bool running_ = false;
  bool passOver_ = false;
  int pagesPrinted_ = 0;
  qint64 total_ = 0;
  qint64 done_ = 0;
  ProgressWindow* progress_ = nullptr;
  std::unique_ptr<PageSink> sink_;
  PageSpool* spool_ = nullptr;
  std::unique_ptr<ReportComposer> composer_;
  QPointer<PreviewWindow> preview_;
  QTimer passTicks_;
};

}  // namespace lexo::report
