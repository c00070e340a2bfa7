// What the two note lists (the teacher's notes of a lesson theme and the learner's own notes)
// build alike: their named buttons, their shown-only rich texts and the room for the list above
// the texts.
#pragma once

#include <QSize>
#include <QString>

class QAbstractItemView;
class QPushButton;
class QWidget;

namespace lexo {
class RichTextControl;
}

namespace lexo::grammar {

QPushButton* noteButton(QWidget* parent, const QString& text, const char* name, const QString& tip = {});
// A stored rich text shown, never edited.
RichTextControl* shownRichText(QWidget* parent, const QString& name);
// The window at its opening size, its list high enough for several notes above the texts.
QWidget* roomForNotes(QWidget* window, QAbstractItemView* list, QSize size);

}  // namespace lexo::grammar
