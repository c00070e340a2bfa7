// Controls bound to the fields of one record: what shows a field and what copies it back.  A form
// (FormBase) and a window that only shows its current record (a preview beside a list) keep
// their controls here instead of copying each one by hand.
//
// What must stay true:
// - show() puts every bound field into its control; take() copies back only the edited ones,
//   in the order they were bound.  A control that was destroyed is skipped.
// - A text is copied as it stands: a line entry's text, a text box's plain text, a rich-text
//   control's stored form (RichTextControl::storedText, never cut here).  A label only shows.
#pragma once

#include "platform/tables/Record.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QWidget;

namespace lexo {

class FieldBindings {
 public:
  // Shown: the control only shows the field; take() never copies it back.
  enum class Bound { Edited, Shown };

  // A line entry, a label (always shown only), a plain or rich text box (QPlainTextEdit,
  // QTextEdit as plain text) or the program's rich-text control.
  void text(QWidget* control, tables::FieldRef field, Bound bound = Bound::Edited);
  // A date field in a line entry or a label, shown as the program shows every date
  // (tables::shortDateOfDayNumber), blank for no date; shown only.
  void date(QWidget* control, tables::FieldRef field);
  // Checked while the field holds on; take() writes on or off.
  void check(QAbstractButton* box, tables::FieldRef field, Bound bound, const QString& on, const QString& off);
  // An option group: the radio with id options[i].first stands for the value options[i].second;
  // a value two radios stand for shows the first.  A value with no enabled radio checks none; none checked leaves the field as it was.
  void options(QButtonGroup* group, tables::FieldRef field, std::vector<std::pair<int, QString>> options);

  void show() const;
  void take() const;
  bool empty() const { return bindings_.empty(); }

 private:
  struct Binding {
    std::function<void()> show;
    std::function<void()> take;  // empty for a shown-only control
  };
  std::vector<Binding> bindings_;
};

}  // namespace lexo
