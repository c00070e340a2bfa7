// What the dialogue and story translation windows share: the values they were opened with, the
// speed option, the recording indicator and status text, the play and record presses per part,
// and the text boxes of the build (rich-text boxes in TranslaterLite, plain ones in Translater).
//
// What must stay true: the drive, the language letter, the sub-theme number and the exchange file
// are taken once, when the window is made; every recording and playback name and every write of
// the window uses those, whatever the frame or the header browse choose afterwards.
#pragma once

#include "platform/window/BrowseBase.h"
#include "platform/window/FieldBindings.h"

#include <QChar>
#include <QString>

class QButtonGroup;
class QGridLayout;
class QLabel;
class QPushButton;
class QTextEdit;
class QPlainTextEdit;

namespace lexo::translater {

class RecordIndicator;

// The values a translation window keeps from its opening.
struct WindowOpening {
  QChar drive;
  QChar letter;
  int headNumber = 0;
  QString fileName;
  // From the program-wide values and the given file-name value, now.
  static WindowOpening now(const QString& fileName);
};

// A text box of the build: read-only or editable, with the exchange text as plain text.
QWidget* makeTextBox(QWidget* parent, const QString& name, bool rich, bool readOnly);

class TranslationPreview : public BrowseBase {
  Q_OBJECT

 public:
  TranslationPreview(Context& context, const QString& procedureName, tables::RelationManager& primary,
                     const QString& label, const QString& fileName);

  const WindowOpening& opening() const { return opening_; }
  QChar speed() const { return speed_; }
  void setSpeed(QChar speed);
  // The play and record presses of a part ("T", "A", "B").
  void takePlay(QChar part);
  void takeRecord(QChar part);
  const QString& soundFile() const { return soundFile_; }
  QString message() const;
  RecordIndicator* indicator() const { return indicator_; }

 protected:
  // The recording and playback name of a part of the current record; empty for another speed.
  virtual QString soundName(QChar part, QChar speed) = 0;
  virtual QString recordingMessage(QChar part, QChar speed) = 0;
  // The drive the indicator pictures are read from.
  virtual QChar indicatorDrive() const = 0;
  bool offersInsert() const override { return false; }
  bool offersDelete() const override { return false; }
  QWidget* createWindow() override;
  // The size the window opens with (before the INI file's placement), set while it is built.
  void setInitialSize(QSize size) { initialSize_ = size; }

  // Puts the list at the left, narrow, and returns the right-hand panel's layout.
  QBoxLayout* splitWindow(QWidget* window, QBoxLayout* layout);
  // The speed option, the indicator and the status text, in one row.
  QWidget* makeRecorderRow(QWidget* parent);
  QPushButton* makeSoundButton(QWidget* parent, const QString& name, bool record, QChar part);
  // The list narrow, its one column stretched.
  void narrowList();
  // The columns with every one after the number kept internal: they carry the rest of the row to
  // the panel, and a reader reads out every column a view has, hidden or not.
  static std::vector<BrowseColumn> numberShownOnly(std::vector<BrowseColumn> columns);

  // The right-hand panel as the exchange windows begin it: the list narrow at the left, the
  // tips, "&Change" the default button, and the target language heading on top.
  QBoxLayout* beginTranslationPanel(QWidget* window, QBoxLayout* layout, const QString& listTip);
  // The record's two picture frames at the right of the part rows (rows of grid), the recorder
  // row under them, and the size the window opens with.
  void endTranslationPanel(QWidget* window, QBoxLayout* panel, QGridLayout* grid, int rows, QSize rectangular,
                           QSize sideways, int width);
  // A text the window shows from the highlighted record.
  void showsText(QWidget* box, tables::FieldRef field);
  // The language, the declared texts and the record's picture (ImageShow: a blank frame letter
  // counts as sideways, in the buffer too).
  void showRecord(tables::FieldRef image, tables::FieldRef imageDisplay);

 private:
  WindowOpening opening_;
  QChar speed_ = QLatin1Char('N');
  QString soundFile_;
  QButtonGroup* speeds_ = nullptr;
  RecordIndicator* indicator_ = nullptr;
  QLabel* message_ = nullptr;
  QSize initialSize_;
  QLabel* language_ = nullptr;
  QLabel* rectangular_ = nullptr;
  QLabel* sideways_ = nullptr;
  FieldBindings shownTexts_;
};

}  // namespace lexo::translater
