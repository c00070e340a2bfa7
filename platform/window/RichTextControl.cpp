#include "RichTextControl.h"

#include "RichTextFormat.h"

#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace lexo {

RichTextControl::RichTextControl(QWidget* parent) : QWidget(parent), edit_(new QTextEdit(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit_);
  setFocusProxy(edit_);
  connect(edit_->document(), &QTextDocument::modificationChanged, this, &RichTextControl::changedState);
}

void RichTextControl::setReadOnly(bool readOnly) { edit_->setReadOnly(readOnly); }

bool RichTextControl::isReadOnly() const { return edit_->isReadOnly(); }

void RichTextControl::setStoredText(const QString& stored) {
  readStoredRichText(*edit_->document(), stored);
  edit_->document()->setModified(false);
}

QString RichTextControl::storedText() const {
  if (edit_->document()->isEmpty()) return {};
  return storedRichText(*edit_->document());
}

QString RichTextControl::plainText() const { return edit_->toPlainText(); }

bool RichTextControl::isChanged() const { return edit_->document()->isModified(); }

void RichTextControl::setChanged(bool changed) { edit_->document()->setModified(changed); }

void RichTextControl::setStoredLimit(int characters) { storedLimit_ = characters; }

}  // namespace lexo
