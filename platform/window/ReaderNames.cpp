#include "ReaderNames.h"
#include "OpeningFocus.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <algorithm>

namespace lexo::window {

QString withoutMnemonic(QString text) {
  text.replace(QLatin1String("&&"), QStringLiteral("\x1f"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x1f"), QStringLiteral("&"));
  return text.simplified();
}

namespace {

const char* const NamedByTipProperty = "lexoNamedByTip";

// The toolkit class a widget is made of, past the program's own classes.
const char* toolkitClassOf(const QObject* object) {
  const QMetaObject* meta = object->metaObject();
  while (meta && QByteArray(meta->className()).contains("::")) meta = meta->superClass();
  return meta ? meta->className() : "";
}

QAccessibleInterface* windowRoles(const QString& className, QObject* object) {
  (void)className;
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget || !widget->isWindow()) return nullptr;
  if (widget->windowType() != Qt::Window && widget->windowType() != Qt::Dialog) return nullptr;
  // Only a plain widget or frame: a dialog, a main window, a message box have their roles already.
  const QByteArray made(toolkitClassOf(widget));
  if (made != "QWidget" && made != "QFrame") return nullptr;
  return new QAccessibleWidget(widget, widget->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window);
}

// A single "&" before a letter or digit is a mnemonic; any other (before a space, at the end) is
// shown as it stands only while the label has no buddy.
bool mayBeBuddy(const QLabel* label) {
  const QString t = label->text();
  if (label->pixmap().isNull() == false || withoutMnemonic(t).isEmpty() || Qt::mightBeRichText(t)) return false;
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t[i] != QLatin1Char('&')) continue;
    if (i + 1 < t.size() && t[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    if (i + 1 >= t.size() || !t[i + 1].isLetterOrNumber()) return false;
  }
  return true;
}

bool isNameable(const QWidget* w) {
  if (!w || w->isWindow()) return false;
  // A combo's or spin box's own entry is named by what it belongs to.
  if (qobject_cast<const QComboBox*>(w->parentWidget()) || qobject_cast<const QAbstractSpinBox*>(w->parentWidget())) return false;
  if (qobject_cast<const QScrollBar*>(w)) return false;
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractSlider*>(w);
}

// The widget laid out at item; for a control made of parts (the rich-text control: its bars and
// its one text box) the text box the learner types into, which is what a label names.
QWidget* widgetAt(QLayoutItem* item) {
  QWidget* w = item ? item->widget() : nullptr;
  if (!w || isNameable(w) || qobject_cast<QLabel*>(w)) return w;
  QWidget* typedInto = nullptr;
  int boxes = 0;
  for (QWidget* part : w->findChildren<QWidget*>())
    if ((qobject_cast<QTextEdit*>(part) || qobject_cast<QPlainTextEdit*>(part)) && isNameable(part) && ++boxes == 1) typedInto = part;
  return boxes == 1 ? typedInto : w;
}

// The label of each control a label stands beside in the window's layouts.
void pairLabels(QLayout* layout, QList<QPair<QLabel*, QWidget*>>& pairs) {
  if (auto* form = qobject_cast<QFormLayout*>(layout)) {
    for (int row = 0; row < form->rowCount(); ++row) {
      auto* label = qobject_cast<QLabel*>(widgetAt(form->itemAt(row, QFormLayout::LabelRole)));
      if (label) pairs.append({label, widgetAt(form->itemAt(row, QFormLayout::FieldRole))});
    }
  } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    for (int i = 0; i < grid->count(); ++i) {
      auto* label = qobject_cast<QLabel*>(widgetAt(grid->itemAt(i)));
      if (!label) continue;
      int row = 0, column = 0, rows = 0, columns = 0;
      grid->getItemPosition(i, &row, &column, &rows, &columns);
      QWidget* right = widgetAt(grid->itemAtPosition(row, column + columns));
      if (isNameable(right)) {
        // A row of texts shown for reference, then the entry typed into (a translation beside
        // its sources): the label names the entry.
        for (int c = column + columns; isReadOnlyEntry(right) && c < grid->columnCount(); ++c)
          if (QWidget* next = widgetAt(grid->itemAtPosition(row, c)); isNameable(next) && !isReadOnlyEntry(next)) right = next;
        pairs.append({label, right});
        continue;
      }
      // A heading over a control with nothing at its left.
      QWidget* below = widgetAt(grid->itemAtPosition(row + rows, column));
      if (isNameable(below) && (column == 0 || !widgetAt(grid->itemAtPosition(row + rows, column - 1))))
        pairs.append({label, below});
    }
  } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
    for (int i = 0; i + 1 < box->count(); ++i)
      if (auto* label = qobject_cast<QLabel*>(widgetAt(box->itemAt(i)))) pairs.append({label, widgetAt(box->itemAt(i + 1))});
  }
}

// Keeps a button named by its tool tip when the window changes the tip (a mode's own tip).
class TipNames : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ToolTipChange)
      if (auto* button = qobject_cast<QAbstractButton*>(watched); button && button->property(NamedByTipProperty).toBool())
        button->setAccessibleName(withoutMnemonic(button->toolTip()));
    return false;
  }
};

// The name a reader gives a combo: its own, else its label's, else its tip.
QString comboName(const QComboBox* combo) {
  if (!combo->accessibleName().isEmpty()) return combo->accessibleName();
  for (const QLabel* label : combo->window()->findChildren<QLabel*>())
    if (label->buddy() == combo) return withoutMnemonic(label->text());
  return withoutMnemonic(combo->toolTip());
}

void nameList(const QComboBox* combo, QAbstractItemView* list) {
  if (list->accessibleName().isEmpty()) list->setAccessibleName(comboName(combo));
}

// A combo's drop-down list takes the focus while it is open, and the reader says the list's name
// then, not the combo's: it is named by the combo.  The toolkit makes the list when the combo is
// first opened (or a window gives it one later), and puts it into the drop-down's frame, so the
// combo's parts are watched for it coming.
class ComboLists : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ChildAdded) return false;
    QObject* child = static_cast<QChildEvent*>(event)->child();
    if (qobject_cast<QComboBox*>(watched)) {
      // The drop-down's frame, still being made: the list comes into it.
      if (child->isWidgetType()) child->installEventFilter(this);
    } else if (auto* list = qobject_cast<QAbstractItemView*>(child); list && !qobject_cast<QAbstractItemView*>(watched)) {
      if (auto* owner = qobject_cast<QComboBox*>(static_cast<QWidget*>(watched)->parentWidget())) nameList(owner, list);
    }
    return false;
  }
};

// The caption of the place a control stands in when no label names it: the box around it, else
// the window.
QString captionOfPlace(const QWidget* control, const QWidget* window) {
  for (const QWidget* p = control->parentWidget(); p && p != window; p = p->parentWidget())
    if (auto* box = qobject_cast<const QGroupBox*>(p)) return withoutMnemonic(box->title());
  const QString caption = withoutMnemonic(window->windowTitle().remove(QLatin1String("[*]")));
  return caption.isEmpty() ? window->accessibleName() : caption;
}

bool isShownTextBox(const QWidget* w) {
  return isNameable(w) && !qobject_cast<const QAbstractSpinBox*>(w) && isReadOnlyEntry(w);
}

// Where a text's label is looked for: the page or box it stands in, else the window; a label
// outside a page is the heading of the sheet, not of one of its texts.
QWidget* blockOf(QWidget* text, QWidget* window) {
  for (QWidget* p = text->parentWidget(); p && p != window && !p->isWindow(); p = p->parentWidget())
    if (qobject_cast<QGroupBox*>(p) || qobject_cast<QStackedWidget*>(p->parentWidget())) return p;
  return window;
}

// What stands between a text and a label: a label, a control, a sheet; a plain container (a row,
// a column) does not, nor a part of the toolkit's own inside a control.
bool standsInBlock(const QWidget* w, const QWidget* block) {
  if (!w->isVisibleTo(block)) return false;
  for (const QWidget* p = w->parentWidget(); p && p != block; p = p->parentWidget())
    if (isNameable(p) || qobject_cast<const QAbstractButton*>(p) || qobject_cast<const QLabel*>(p)) return false;
  const QByteArray made(toolkitClassOf(w));
  return made != "QWidget" && made != "QFrame";
}

QString labelText(const QWidget* w) {
  auto* label = qobject_cast<const QLabel*>(w);
  if (!label || !label->pixmap().isNull() || Qt::mightBeRichText(label->text())) return {};
  return withoutMnemonic(label->text());
}

// What shows in a block, and where: what a text's label is looked for among.
using Placed = QList<QPair<QWidget*, QRect>>;

Placed placedIn(QWidget* block) {
  Placed around;
  for (QWidget* w : block->findChildren<QWidget*>())
    if (standsInBlock(w, block)) around.append({w, QRect(w->mapTo(block, QPoint(0, 0)), w->size())});
  return around;
}

// The label before a read-only text, where both show: the nearest thing at its left in its first
// line if that is a label, else the nearest thing over it if that is a label; over a column of
// like texts (the words of a list, row under row) the column's heading.
QString labelBefore(QWidget* text, QWidget* block, const Placed& around) {
  QRect place(text->mapTo(block, QPoint(0, 0)), text->size());
  const int firstLine = std::min(place.height(), 2 * text->fontMetrics().height());
  const QPair<QWidget*, QRect>* left = nullptr;
  for (const auto& item : around) {
    const QRect& r = item.second;
    if (r.right() < place.left() && r.top() < place.top() + firstLine && r.bottom() > place.top() &&
        (!left || r.right() > left->second.right()))
      left = &item;
  }
  if (left && !labelText(left->first).isEmpty()) return labelText(left->first);
  for (QWidget* current = text;;) {
    const auto overlap = [&place](const QRect& r) { return std::min(r.right(), place.right()) - std::max(r.left(), place.left()); };
    const QPair<QWidget*, QRect>* over = nullptr;
    for (const auto& item : around) {
      const QRect& r = item.second;
      if (r.bottom() >= place.top() || overlap(r) <= 0) continue;
      if (!over || r.bottom() > over->second.bottom() ||
          (r.bottom() == over->second.bottom() && overlap(r) > overlap(over->second)))
        over = &item;
    }
    if (!over) return {};
    if (!labelText(over->first).isEmpty()) return labelText(over->first);
    const QRect& r = over->second;
    const bool likeText = isShownTextBox(over->first) && toolkitClassOf(over->first) == QByteArray(toolkitClassOf(current)) &&
                          r.left() == place.left() && r.width() == place.width();
    if (!likeText) return {};
    current = over->first;
    place = r;
  }
}

// Names the texts, all showing now; each block's contents are placed once for all its texts.
void nameShownTexts(const QList<QWidget*>& texts, QWidget* window) {
  QHash<QWidget*, Placed> blocks;
  for (QWidget* text : texts) {
    if (!text->accessibleName().isEmpty()) continue;
    QWidget* block = blockOf(text, window);
    auto placed = blocks.find(block);
    if (placed == blocks.end()) placed = blocks.insert(block, placedIn(block));
    QString name = labelBefore(text, block, *placed);
    if (name.isEmpty()) name = captionOfPlace(text, window);
    if (!name.isEmpty()) text->setAccessibleName(name);
  }
}

// A read-only text is named where it first shows: its label is found by where both stand, and a
// text on a page not shown yet has no place before.  A page or window shows after its texts did,
// when all of them have their places: they are named then, together; a text that shows later on
// a page already shown (a mode's line) is named as it shows.
class ShownTexts : public QObject {
 public:
  explicit ShownTexts(QWidget* window) : QObject(window), window_(window) {}

  void watch(QWidget* text) {
    QWidget* block = blockOf(text, window_);
    if (!waiting_.contains(block)) block->installEventFilter(this);
    waiting_[block].append(text);
    text->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !window_) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (auto texts = waiting_.find(w); texts != waiting_.end()) {
      shownBlocks_.insert(w);
      QList<QWidget*> showing;
      for (auto text = texts->begin(); text != texts->end();) {
        if (*text && !(*text)->isVisible()) {
          ++text;
          continue;
        }
        if (*text) {
          showing.append(*text);
          (*text)->removeEventFilter(this);
        }
        text = texts->erase(text);
      }
      nameShownTexts(showing, window_);
    } else if (shownBlocks_.contains(blockOf(w, window_))) {
      w->removeEventFilter(this);
      waiting_[blockOf(w, window_)].removeAll(w);
      nameShownTexts({w}, window_);
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
  QHash<QWidget*, QList<QPointer<QWidget>>> waiting_;
  QSet<const QWidget*> shownBlocks_;
};

}  // namespace

void installReaderRoles() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(windowRoles);
}

void nameForReaders(QWidget* window) {
  if (!window) return;
  installReaderRoles();
  QList<QLayout*> layouts = window->findChildren<QLayout*>();
  QList<QPair<QLabel*, QWidget*>> pairs;
  for (QLayout* layout : layouts) pairLabels(layout, pairs);
  QSet<const QWidget*> labelled;
  for (QLabel* label : window->findChildren<QLabel*>())
    if (label->buddy()) labelled.insert(label->buddy());
  for (const auto& [label, control] : pairs) {
    if (!isNameable(control) || labelled.contains(control) || label->buddy() || !control->accessibleName().isEmpty()) continue;
    // A control the window keeps hidden in this mode while its label shows (a reader's speaker
    // lines) is no label's: its letter would lead nowhere.  One hidden with its label (the logon's
    // password until the user ID is taken) shows with it and is named by it.
    if (control->isHidden() && !label->isHidden()) continue;
    if (!mayBeBuddy(label)) continue;
    label->setBuddy(control);
    labelled.insert(control);
    // The toolkit reads a buddy as a name only beside it (the same parent), and a list or table
    // by its accessible name only.
    if (label->parentWidget() != control->parentWidget() || qobject_cast<QAbstractItemView*>(control))
      control->setAccessibleName(withoutMnemonic(label->text()));
  }
  // An entry or combo no label names is read by its tool tip, the prompt the window gives it; a
  // text box inside a control made of parts by that control's name or tip.
  for (QWidget* control : window->findChildren<QWidget*>()) {
    if (!isNameable(control) || qobject_cast<QAbstractItemView*>(control) || labelled.contains(control) ||
        !control->accessibleName().isEmpty())
      continue;
    QString name = withoutMnemonic(control->toolTip());
    for (QWidget* p = control->parentWidget(); name.isEmpty() && p && !p->isWindow() && p != window; p = p->parentWidget())
      if (!qobject_cast<QGroupBox*>(p) && !p->inherits("QScrollArea") && !p->inherits("QTabWidget") && !p->inherits("QStackedWidget"))
        name = !p->accessibleName().isEmpty() ? p->accessibleName() : withoutMnemonic(p->toolTip());
    if (!name.isEmpty()) control->setAccessibleName(name);
  }
  // A list or table no label names is read by the box it stands in, else by the window's caption.
  for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
    if (!view->accessibleName().isEmpty() || !isNameable(view) || view->window() != window->window()) continue;
    view->setAccessibleName(captionOfPlace(view, window));
  }
  // A window its procedure gives no caption (a popup saying "Well done!") is read by the text it
  // shows (a label's or a read-only field's), else by its buttons' texts, else by the procedure's
  // name.
  if (window->isWindow() && window->windowTitle().remove(QLatin1String("[*]")).trimmed().isEmpty() &&
      window->accessibleName().isEmpty()) {
    QString name;
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (!name.isEmpty()) break;
      if (auto* label = qobject_cast<QLabel*>(w); label && label->pixmap().isNull())
        name = withoutMnemonic(Qt::mightBeRichText(label->text()) ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text());
      else if (auto* field = qobject_cast<QLineEdit*>(w); field && field->isReadOnly())
        name = field->text().simplified();
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
      if (name.isEmpty()) name = withoutMnemonic(button->text());
    window->setAccessibleName(name.isEmpty() ? window->objectName() : name);
  }
  // A read-only text no label beside it names is read by the label before it, else by the box it
  // stands in or the window's caption (or the name a window with none is read by).
  ShownTexts* texts = nullptr;
  QList<QWidget*> showingNow;
  for (QWidget* text : window->findChildren<QWidget*>()) {
    if (!isShownTextBox(text) || labelled.contains(text) || !text->accessibleName().isEmpty() || text->window() != window->window())
      continue;
    if (text->isVisible()) {
      showingNow.append(text);
      continue;
    }
    if (!texts) texts = new ShownTexts(window);
    texts->watch(text);
  }
  nameShownTexts(showingNow, window);
  ComboLists* lists = nullptr;
  for (QComboBox* combo : window->findChildren<QComboBox*>()) {
    if (combo->window() != window->window()) continue;
    // One made already (a window that set the list's look as it was built) is named now.
    for (QAbstractItemView* list : combo->findChildren<QAbstractItemView*>()) nameList(combo, list);
    if (!lists) lists = new ComboLists(window);
    combo->installEventFilter(lists);
    for (QWidget* part : combo->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) part->installEventFilter(lists);
  }
  TipNames* tips = nullptr;
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (!withoutMnemonic(button->text()).isEmpty() || !button->accessibleName().isEmpty()) continue;
    // A tip given later (as a mode shows) names it then.
    button->setProperty(NamedByTipProperty, true);
    if (!tips) tips = new TipNames(window);
    button->installEventFilter(tips);
    if (!withoutMnemonic(button->toolTip()).isEmpty()) button->setAccessibleName(withoutMnemonic(button->toolTip()));
  }
}

}  // namespace lexo::window
