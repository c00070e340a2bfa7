// The program's one rich-text control: every pane that shows a teacher's text, a grammar note or a
// learner's note, and every editor of such a text, is one of these.
//
// A rich-text field is stored as Qt rich text (HTML); a field that holds plain text (older data,
// a text typed in another tool) is shown as plain text. A read-only control never changes its field.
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

  QTextEdit* editor() const { return edit_; }

 signals:
  void changedState(bool changed);

 private:
  QTextEdit* edit_;
};

}  // namespace lexo
