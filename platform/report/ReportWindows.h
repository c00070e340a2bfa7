// The report engine's windows: the "Progress..." window of the record pass, the choice of
// output target, and the print preview.
#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace lexo::report {

class PageSpool;
struct Page;

class ProgressWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ProgressWindow(QWidget* parent = nullptr);
  void setPercent(int percent);
  void setUserString(const QString& text);
  QPushButton* cancelButton() const { return cancel_; }

 private:
  QProgressBar* thermometer_;
  QLabel* userString_;
  QLabel* pctText_;
  QPushButton* cancel_;
};

enum class Target { None, Preview, Text, Pdf };

// The file name a file target writes: ending in ".txt" for text and ".pdf" for PDF (an ending of
// the other kind replaced, any other ending kept and the right one added).
QString withTargetExtension(const QString& path, Target target);

// Tells the learner, without stopping the program, where a report went (a file, a printer).
void tellReportOutput(QWidget* parent, const QString& text);

// Asks where the report goes: the printer through the preview, a plain-text file or a PDF file.
class TargetChoice : public QDialog {
  Q_OBJECT
 public:
  struct Choice {
    Target target = Target::None;
    QString localPath;
  };
  TargetChoice(bool preview, bool text, bool pdf, const QString& presetFile, QWidget* parent);
  // The choice, or Target::None when the learner cancelled (also in the file dialog).
  Choice ask();

 private:
  void updateFileField();
  QRadioButton* preview_;
  QRadioButton* text_;
  QRadioButton* pdf_;
  QLineEdit* fileName_;
  QPushButton* browse_;
  QString preset_;
};

class PageView;

class PreviewWindow : public QWidget {
  Q_OBJECT
 public:
  // docName: the report's name, which a print job carries.  zoom: -1 fits the page width;
  // otherwise percent of the page's real size.  With a printer to print on, the pages are shown
  // on its paper as they will be printed (see placeOnPaper).
  PreviewWindow(PageSpool& pages, const QString& docName, const QString& iniSection, double zoom, QWidget* parent);
  ~PreviewWindow() override;

  int currentPage() const { return current_; }  // from 0
  int pageCount() const;
  double zoomPercent() const;
  void showPage(int index);
  void zoomBy(double factor);
  void fitPageWidth();
  // The paper a page is shown and printed on: the printer's, or the page's own without a printer.
  QSize paperOf(const Page& page) const;
  // Prints every page to the program's printer; false (after a message) when it could not.
  bool print();

 signals:
  void finished();
  void printFailed(const QString& why);
  // The pages went to the printer (its name) or, with a PDF printer, to its file.
  void printed(const QString& printer, const QString& file);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void updateControls();
  void usePrinterPaper();
  PageSpool& pages_;
  QString docName_;
  QString iniSection_;
  std::optional<QSize> paper_;
  PageView* view_;
  QScrollArea* scroll_;
  QLabel* pageLabel_;
  QPushButton* previous_;
  QPushButton* next_;
  int current_ = 0;
  bool fitWidth_ = true;
  bool finished_ = false;
  struct OwnKey {
    int key;
    std::function<void()> act;
  };
  std::vector<OwnKey> ownKeys_;  // in the order declared
};

}  // namespace lexo::report
