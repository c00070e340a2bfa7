/*
 * Builders for small widget parts; what they create belongs to the given parent, so callers must
 * not delete it.
 */
#include "NoteWindowParts.h"

#include "platform/window/RichTextControl.h"

#include <QAbstractItemView>
#include <QPushButton>

namespace lexo::grammar {

QPushButton* noteButton(QWidget* parent, const QString& text, const char* name, const QString& tip) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

RichTextControl* shownRichText(QWidget* parent, const QString& name) {
  auto* text = new RichTextControl(parent);
  text->setObjectName(name);
  text->setReadOnly(true);
  return text;
}

// Returns the same window it was given; 120 pixels stays the list's minimum height when the window
// is made smaller.
QWidget* roomForNotes(QWidget* window, QAbstractItemView* list, QSize size) {
  list->setMinimumHeight(120);
  window->resize(size);
  return window;
}

}  // namespace lexo::grammar
