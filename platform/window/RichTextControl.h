// The program's one rich-text control: every pane that shows a teacher's text, a grammar note or a
// learner's note, and every editor of such a text, is one of these.
//
// A rich-text field is stored in the compact form of RichTextFormat.h (plain text when nothing is
// formatted); a field that holds plain text or Qt's full HTML (older data, a text typed in another
// tool) is read as well.  A read-only control never changes its field.
//
// What must stay true:
// - storedText() is never cut to fit a field: a form that stores it first asks fitsStoredLimit()
//   and tells the learner how much is too long (the status line shows it while typing), so no
//   learner's text is lost silently.
#pragma once

#include <QWidget>

#include <functional>

class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QTextCharFormat;
class QTextEdit;
class QToolButton;

namespace lexo {

class RichTextControl : public QWidget {
  Q_OBJECT
 public:
  explicit RichTextControl(QWidget* parent = nullptr);

  void setReadOnly(bool readOnly);
  bool isReadOnly() const;

  // The field's stored text in, and (for an editor) the text to store back.
  void setStoredText(const QString& stored);
  QString storedText() const;
  // The text without its formatting (for searches, lists and mail texts).
  QString plainText() const;

  bool isChanged() const;
  void setChanged(bool changed);

  // The width of the field the text is stored in (0: no limit).
  void setStoredLimit(int characters);
  int storedLimit() const { return storedLimit_; }
  int storedLength() const { return storedText().size(); }
  bool fitsStoredLimit() const { return storedLimit_ <= 0 || storedLength() <= storedLimit_; }

  QTextEdit* editor() const { return edit_; }

  // An editor's toolbar (file, find, clipboard, undo, indents, alignment, bullets, font and
  // size, bold/italic/underline, colours) above the text and its status line below it (file
  // name, line, position in the line, a red "*" while changed, and how far a text is over its
  // field's width).  Every tool has the object name "RTF:<tool>".
  void showEditorTools();
  bool hasEditorTools() const { return tools_ != nullptr; }
  // View mode: the tools that change the text are disabled (find and copy stay).
  void setToolsEnabled(bool enabled);
  // The colour choice of the colour tools; tests put a stand-in here.
  using ColourDialog = std::function<QColor(const QColor& current, QWidget* parent)>;
  static ColourDialog& colourDialog();
  // The file dialogs of New/Open/Save: answers a local path, empty when cancelled.
  using FileDialog = std::function<QString(bool save, QWidget* parent)>;
  static FileDialog& fileDialog();

 signals:
  void changedState(bool changed);

 protected:
  QTextEdit* edit_;
  int storedLimit_ = 0;
  // The stored text last read into the document, while the document still holds it unchanged.
  QString shownStored_;
  bool shownIntact_ = false;

 private:
  void updateStatus();
  void updateToolsFromCursor();
  void mergeFormat(const QTextCharFormat& format);
  void setListStyle(int index);
  void find(bool forward);
  void replaceOne();
  void replaceAll();

  QWidget* tools_ = nullptr;
  QWidget* findBar_ = nullptr;
  QLineEdit* findText_ = nullptr;
  QLineEdit* replaceText_ = nullptr;
  QWidget* replaceRow_ = nullptr;
  QFontComboBox* fontName_ = nullptr;
  QComboBox* fontSize_ = nullptr;
  QComboBox* listStyle_ = nullptr;
  QToolButton* bold_ = nullptr;
  QToolButton* italic_ = nullptr;
  QToolButton* underline_ = nullptr;
  QLabel* fileName_ = nullptr;
  QLabel* line_ = nullptr;
  QLabel* column_ = nullptr;
  QLabel* changedMark_ = nullptr;
  QLabel* tooLong_ = nullptr;
  QString filePath_;
  bool updatingTools_ = false;
};

}  // namespace lexo
