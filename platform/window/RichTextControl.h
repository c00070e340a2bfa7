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

class QTextEdit;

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

 signals:
  void changedState(bool changed);

 protected:
  QTextEdit* edit_;
  int storedLimit_ = 0;
};

}  // namespace lexo
