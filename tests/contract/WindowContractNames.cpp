// Names: what a screen reader says of a window, read through the toolkit's accessibility interface
// (the one the desktop's AT-SPI bridge serves), not from the widgets' own properties: a name set on
// a widget that the interface never reaches is no name to a blind learner.
//
// What must stay true: the check only reads (it creates accessible interfaces, which the toolkit
// caches, and changes nothing a learner sees).
#include "WindowContract.h"

#include "platform/window/ReaderNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>

namespace lexo::test::contract {

namespace {

QString describe(const QWidget* w) {
  QString name = w->objectName().isEmpty() ? QStringLiteral("(unnamed object)") : w->objectName();
  return QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), name);
}

// Everything the tree reaches from iface, as a reader walking it would; cells are not widgets and
// are not followed (a list of thousands of rows would be walked cell by cell).
void collectReached(QAccessibleInterface* iface, QSet<const QObject*>& reached, int depth = 0) {
  if (!iface || !iface->isValid() || depth > 60) return;
  QObject* object = iface->object();
  if (object) {
    if (reached.contains(object)) return;
    reached.insert(object);
  }
  if (iface->tableInterface() || (object && qobject_cast<QAbstractItemView*>(object))) return;
  for (int i = 0; i < iface->childCount(); ++i) collectReached(iface->child(i), reached, depth + 1);
}

// A control inside another one's own parts (a combo's or spin box's entry, a combo's drop-down
// list, a tab bar's scroll buttons, a view's headings and corner button, a tool bar's extension
// button) is read as part of what it belongs to.
bool isPartOfAnother(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QTabBar*>(p) || qobject_cast<const QScrollBar*>(p) || qobject_cast<const QAbstractItemView*>(p))
      return true;
  if (qobject_cast<const QHeaderView*>(w)) return true;
  if (qobject_cast<const QAbstractButton*>(w) && qobject_cast<const QToolBar*>(w->parentWidget()) &&
      w->objectName().startsWith(QLatin1String("qt_")))
    return true;
  // The toolkit's own parts of a view (its corner button) and of a window are named by the toolkit.
  return w->objectName().startsWith(QLatin1String("qt_"));
}

bool shownIn(const QWidget* w, const QWidget* window) { return w->isVisibleTo(window) && w->isEnabled(); }

// Whether the control is an input the learner gives text or a choice to: entries, text boxes,
// lists and tables, combos and spin boxes.
bool isInput(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
  if (auto* e = qobject_cast<const QTextEdit*>(w)) return !e->isReadOnly();
  if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return !e->isReadOnly();
  return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w);
}

// Whether the control is a read-only entry or text box a reader lands on: one a click focuses, or
// one showing a text (a reader's review of the window stops on it).  Without a name it is read as
// a bare text, and the learner cannot tell what the text is.  An empty one that takes no focus is
// passed over.
bool isShownText(const QWidget* w) {
  QString shown;
  if (auto* e = qobject_cast<const QLineEdit*>(w); e && e->isReadOnly()) shown = e->text();
  else if (auto* e = qobject_cast<const QTextEdit*>(w); e && e->isReadOnly()) shown = e->toPlainText();
  else if (auto* e = qobject_cast<const QPlainTextEdit*>(w); e && e->isReadOnly()) shown = e->toPlainText();
  else return false;
  return w->focusPolicy() != Qt::NoFocus || !shown.trimmed().isEmpty();
}

// The name a reader gives an input: the text of the label it is labelled by (its buddy), else the
// name the interface gives, unless that is only the value shown (a combo's name is its current text
// on this platform, and the label is a relation there).
QString nameOfInput(QAccessibleInterface* iface) {
  for (const auto& [label, relation] : iface->relations(QAccessible::Label)) {
    (void)relation;
    if (label && !label->text(QAccessible::Name).trimmed().isEmpty()) return label->text(QAccessible::Name).trimmed();
  }
  const QString name = iface->text(QAccessible::Name).trimmed();
  const QWidget* w = qobject_cast<const QWidget*>(iface->object());
  if (w && !w->accessibleName().trimmed().isEmpty()) return name;
  if (name == iface->text(QAccessible::Value).trimmed()) return {};
  return name;
}

void checkTopLevel(QWidget* top, Faults& out) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(top);
  if (!iface) {
    out.push_back({QStringLiteral("names"), QStringLiteral("the window %1 has no accessible interface").arg(describe(top))});
    return;
  }
  const QAccessible::Role role = iface->role();
  const bool alert = qobject_cast<QMessageBox*>(top) && role == QAccessible::AlertMessage;
  if (role != QAccessible::Window && role != QAccessible::Dialog && !alert)
    out.push_back({QStringLiteral("names"),
                   QStringLiteral("the window %1 has the role %2, not a window or a dialog").arg(describe(top)).arg(int(role))});
  QString caption = top->windowTitle();
  caption.remove(QLatin1String("[*]"));
  // A window its procedure gives no caption is still said by some name.
  if (caption.trimmed().isEmpty()) {
    if (iface->text(QAccessible::Name).trimmed().isEmpty())
      out.push_back({QStringLiteral("names"), QStringLiteral("the window %1 has no caption and no name").arg(describe(top))});
  } else if (iface->text(QAccessible::Name).trimmed() != caption.trimmed())
    out.push_back({QStringLiteral("names"), QStringLiteral("the window %1 is named \"%2\", not by its caption \"%3\"")
                                                .arg(describe(top), iface->text(QAccessible::Name), caption)});
}

// A view reads out the columns its accessible table has: one the view hides (a file path, a field
// kept for the program's use) must not be among them.
void checkHiddenColumns(QAbstractItemView* view, QAccessibleInterface* iface, Faults& out) {
  QHeaderView* header = nullptr;
  if (auto* table = qobject_cast<QTableView*>(view)) header = table->horizontalHeader();
  if (auto* tree = qobject_cast<QTreeView*>(view)) header = tree->header();
  QAccessibleTableInterface* table = iface->tableInterface();
  if (!header || !table || !view->model()) return;
  QStringList hidden;
  for (int c = 0; c < header->count(); ++c)
    if (header->isSectionHidden(c)) hidden << view->model()->headerData(c, Qt::Horizontal).toString();
  if (table->columnCount() > header->count() - int(hidden.size()))
    out.push_back({QStringLiteral("names"), QStringLiteral("%1 reads out its hidden columns (%2)")
                                                .arg(describe(view), hidden.join(QStringLiteral(", ")))});
}

}  // namespace

Faults nameFaults(QWidget* window) {
  Faults out;
  if (!window) return out;
  // The hub is no window of its own: it stands in the frame, whose tree must reach its controls.
  QWidget* top = window->window();
  checkTopLevel(top, out);
  QSet<const QObject*> reached;
  collectReached(QAccessible::queryAccessibleInterface(top), reached);
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->isWindow() || !shownIn(w, window) || isPartOfAnother(w, window)) continue;
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!button && !isInput(w) && !isShownText(w)) continue;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (!iface) continue;
    if (!reached.contains(w)) {
      out.push_back({QStringLiteral("names"), QStringLiteral("%1 is not in the accessibility tree").arg(describe(w))});
      continue;
    }
    if (button) {
      // An icon-only button is read by its tool tip unless it was given a name of its own (the
      // trainer's tick and cross say "Right" and "Wrong").
      const QString tip = window::withoutMnemonic(button->toolTip());
      if (iface->text(QAccessible::Name).trimmed().isEmpty())
        out.push_back({QStringLiteral("names"),
                       tip.isEmpty() ? QStringLiteral("the button %1 has no name").arg(describe(w))
                                     : QStringLiteral("the icon-only button %1 has no name (its tool tip \"%2\" is not read as one)")
                                           .arg(describe(w), tip)});
      continue;
    }
    if (nameOfInput(iface).isEmpty()) {
      out.push_back({QStringLiteral("names"), QStringLiteral("%1 has no name (no label names it)").arg(describe(w))});
    } else if (qobject_cast<QComboBox*>(w)) {
      // A combo's drop-down list is its child in the tree, where the focus goes while it is open:
      // a reader says its name, not the combo's.
      for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* part = iface->child(i); part && qobject_cast<QAbstractItemView*>(part->object()) &&
                                                          part->text(QAccessible::Name).trimmed().isEmpty())
          out.push_back({QStringLiteral("names"), QStringLiteral("the drop-down list of %1 has no name").arg(describe(w))});
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) checkHiddenColumns(view, iface, out);
  }
  // A control that does not show is not read out: the interface must say so.
  for (const QObject* object : reached) {
    const auto* w = qobject_cast<const QWidget*>(object);
    if (!w || w == top || !window->isAncestorOf(w) || w->isVisibleTo(top)) continue;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
    if (iface && !iface->state().invisible)
      out.push_back({QStringLiteral("names"), QStringLiteral("the hidden %1 is read out").arg(describe(w))});
  }
  return out;
}

}  // namespace lexo::test::contract
