// A window's captions and tool tips as one table: each row names a control by its object name,
// holds the control's own caption and tool tip (the program's wording), and says how the text
// translation finds its translated texts.
//
// Every window keeps its texts in one such table and uses the appliers below, so a window's
// wording can be read, tested and translated in one place.  What must stay true: the translation
// runs the rows in table order (each one may add an entry to the message table, tagged with the
// row's kind and label); a row whose control is missing is still translated, so the entries of a
// window do not depend on which of its controls are shown.
#pragma once

#include <QString>
#include <QStringView>
#include <span>

class QWidget;

namespace lexo {
class Context;
}

namespace lexo::common {

struct TooltipCopy;
class TooltipsAddedLater;

struct WindowText {
  const char* control;       // the control's object name
  const char* caption = "";  // its own caption ("" where it has none)
  const char* tip = "";      // its own tool tip
  // How the translation finds the control's texts; a row without a key keeps its own texts.
  const char* key = nullptr;    // GLO:MessageGetter, the program's own wording
  const char* kind = "B";       // GLO:MessageType of the entry
  const char* label = nullptr;  // GLO:MessageField of the entry
  bool captionToo = true;       // false: only the tool tip is translated
};
using WindowTexts = std::span<const WindowText>;

// The row of a control; nullptr for a name the table does not hold.
const WindowText* findWindowText(WindowTexts texts, QStringView control);
// A control's own caption and tool tip (empty for a name the table does not hold).
QString captionOf(WindowTexts texts, QStringView control);
QString tipOf(WindowTexts texts, QStringView control);

// Shows caption on a control that has one (a button or a label); other controls are left alone.
void setCaption(QWidget* control, const QString& caption);

// Puts every row's own caption and tool tip on the window's control of that name.
void applyWindowTexts(QWidget* window, WindowTexts texts);

// Translates every row with a key through the copy (RegisterTooltip), in table order, and puts
// the translated tool tip, and the caption where captionToo, on the control.
void translateWindowTexts(Context& context, const TooltipCopy& copy, QWidget* window, WindowTexts texts);
// The same, with the table writes left to the window's end.
void translateWindowTexts(Context& context, TooltipsAddedLater& registrations, QWidget* window, WindowTexts texts);

}  // namespace lexo::common
