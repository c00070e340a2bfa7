// The report engine's windows: the "Progress..." window of the record pass, the choice of
// output target, and the print preview.
#pragma once

#include <QDialog>
#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace lexo::report {

class PageSpool;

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
  // zoom: -1 fits the page width; otherwise percent of the page's real size.
  PreviewWindow(PageSpool& pages, const QString& iniSection, double zoom, QWidget* parent);
  ~PreviewWindow() override;

  int currentPage() const { return current_; }  // from 0
  int pageCount() const;
  double zoomPercent() const;
  void showPage(int index);
  void zoomBy(double factor);
  void fitPageWidth();
  // Prints every page to the program's printer; false (after a message) when it could not.
  bool print();

 signals:
  void finished();
  void printFailed(const QString& why);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void updateControls();
  PageSpool& pages_;
  QString iniSection_;
  PageView* view_;
  QScrollArea* scroll_;
  QLabel* pageLabel_;
  QPushButton* previous_;
  QPushButton* next_;
  int current_ = 0;
  bool fitWidth_ = true;
  bool finished_ = false;
};

}  // namespace lexo::report
