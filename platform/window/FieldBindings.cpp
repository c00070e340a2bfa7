/*
 * Turns each control and its field into a pair of closures, one that fills the control and one
 * that writes the field back. The binding methods append these pairs to one list, and show() and
 * take() walk it in that order. Controls are held through QPointer, so a closure whose control is
 * gone does nothing. Text and date bindings share one lookup that picks the right calls for the
 * kind of control.
 */
#include "FieldBindings.h"

#include "RichTextControl.h"
#include "platform/tables/DayNumber.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace lexo {

namespace {

// How one kind of text control shows and gives its text.
struct TextAccess {
  std::function<void(QWidget*, const QString&)> set;
  std::function<QString(QWidget*)> get;  // empty: shown only
};

TextAccess accessOf(QWidget* control) {
  // Tested before the Qt classes, so a control that also matches one of them still uses its stored
  // form.
  if (qobject_cast<RichTextControl*>(control))
    return {[](QWidget* w, const QString& t) { static_cast<RichTextControl*>(w)->setStoredText(t); },
            [](QWidget* w) { return static_cast<RichTextControl*>(w)->storedText(); }};
  if (qobject_cast<QLineEdit*>(control))
    return {[](QWidget* w, const QString& t) { static_cast<QLineEdit*>(w)->setText(t); },
            [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }};
  if (qobject_cast<QPlainTextEdit*>(control))
    return {[](QWidget* w, const QString& t) { static_cast<QPlainTextEdit*>(w)->setPlainText(t); },
            [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); }};
  if (qobject_cast<QTextEdit*>(control))
    return {[](QWidget* w, const QString& t) { static_cast<QTextEdit*>(w)->setPlainText(t); },
            [](QWidget* w) { return static_cast<QTextEdit*>(w)->toPlainText(); }};
  if (qobject_cast<QLabel*>(control)) return {[](QWidget* w, const QString& t) { static_cast<QLabel*>(w)->setText(t); }, {}};
  // Where assertions are compiled out, the binding gets a setter that does nothing rather than an
  // empty function, which would throw when show() calls it.
  Q_ASSERT_X(false, "FieldBindings::text", "a control that holds no text");
  return {[](QWidget*, const QString&) {}, {}};
}

}  // namespace

void FieldBindings::text(QWidget* control, tables::FieldRef field, Bound bound) {
  QPointer<QWidget> c(control);
  TextAccess access = accessOf(control);
  auto set = access.set;
  Binding b;
  b.show = [c, field, set] { if (c) set(c, field.str()); };
  if (bound == Bound::Edited && access.get) {
    auto get = access.get;
    b.take = [c, field, get]() mutable { if (c) field = get(c); };
  }
  bindings_.push_back(std::move(b));
}

void FieldBindings::date(QWidget* control, tables::FieldRef field) {
  QPointer<QWidget> c(control);
  auto set = accessOf(control).set;
  bindings_.push_back({[c, field, set] {
                         if (c) set(c, tables::shortDateOfDayNumber(field.toInt()));
                       },
                       {}});
}

void FieldBindings::check(QAbstractButton* box, tables::FieldRef field, Bound bound, const QString& on, const QString& off) {
  QPointer<QAbstractButton> b(box);
  // Any value other than on shows as unchecked, and an edited box left that way then writes off
  // over it.
  bindings_.push_back({[b, field, on] { if (b) b->setChecked(field.str() == on); },
                       bound == Bound::Shown ? std::function<void()>()
                                             : [b, field, on, off]() mutable { if (b) field = b->isChecked() ? on : off; }});
}

void FieldBindings::options(QButtonGroup* group, tables::FieldRef field, std::vector<std::pair<int, QString>> options) {
  QPointer<QButtonGroup> g(group);
  auto show = [g, field, options] {
    if (!g) return;
    QAbstractButton* radio = nullptr;
    // With {1, "A"} and {2, "A"} and the field at "A", radio 1 is taken and 2 is passed over, even
    // if 1 turns out to be disabled; 2 is used only when the group has no button 1.
    for (const auto& [id, value] : options)
      if (!radio && field.str() == value) radio = g->button(id);
    if (radio && radio->isEnabled()) {
      radio->setChecked(true);
      return;
    }
    // An exclusive group keeps one radio checked; let go of it to show none.
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons()) b->setChecked(false);
    g->setExclusive(true);
  };
  auto take = [g, field, options]() mutable {
    if (!g) return;
    // checkedId() is -1 when nothing is checked, which matches no pair unless -1 is listed as an
    // id. If an id is listed twice, the later value stays in the field.
    const int checked = g->checkedId();
    for (const auto& [id, value] : options)
      if (id == checked) field = value;
  };
  bindings_.push_back({std::move(show), std::move(take)});
}

void FieldBindings::show() const {
  for (const Binding& b : bindings_) b.show();
}

// When two edited controls are bound to the same field, the one bound later has the last word.
void FieldBindings::take() const {
  for (const Binding& b : bindings_)
    if (b.take) b.take();
}

}  // namespace lexo
