// Point 5 of the window contract: every caption, heading and label of a shown window is shown
// whole.  The room a text needs is measured as the toolkit draws it: the control's own font, the
// style's margins for its kind (a button's bevel, a check box's indicator, a tab's padding, a
// column heading's margin and sort arrow), and only the part of the control its parents leave in
// view.  A text the program shortened with an ellipsis is a cut text too.  Window titles are the
// window system's to draw and are not judged here.
//
// What must stay true: the check only measures; it never resizes, relayouts or scrolls anything.
// Parts of a window that a scroll area holds are judged by the room they have inside it (scrolling
// brings them into view: whether a window must scroll is the room check's question).
#include "WindowContract.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>

namespace lexo::test::contract {

namespace {

constexpr QChar Ellipsis(0x2026);

QString described(const QWidget* w, const QString& text) {
  const QString name = w->objectName().isEmpty() ? QString() : QStringLiteral(" ") + w->objectName();
  return QStringLiteral("%1%2 \"%3\"").arg(QString::fromLatin1(w->metaObject()->className()), name, text);
}

// The part of the control its parents leave in view, up to the window or the nearest scroll
// area's viewport (what a scroll area holds is in view once scrolled to).
QRect inView(const QWidget* w) {
  QRect shown = w->rect();
  const QWidget* inner = w;
  for (const QWidget* p = w->parentWidget(); p && !inner->isWindow(); inner = p, p = p->parentWidget()) {
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p) break;
    shown.translate(inner->pos());
    shown &= p->rect();
  }
  return shown;
}

QSize textSize(const QWidget* w, const QString& text) {
  return w->fontMetrics().size(Qt::TextShowMnemonic, text);
}

void judge(Faults& faults, const QWidget* w, const QString& text, int needed, int given, const char* across = "wide") {
  if (needed > given)
    faults.push_back({QStringLiteral("words"), QStringLiteral("%1 needs %2 px %3 and is given %4 px")
                                                   .arg(described(w, text))
                                                   .arg(needed)
                                                   .arg(QLatin1String(across))
                                                   .arg(given)});
}

void judgeEllipsis(Faults& faults, const QWidget* w, const QString& shown) {
  if (shown.contains(Ellipsis))
    faults.push_back({QStringLiteral("words"), QStringLiteral("%1 is shortened").arg(described(w, shown))});
}

void labelFaults(Faults& faults, const QLabel* label) {
  const QString text = label->text();
  if (text.trimmed().isEmpty()) return;
  judgeEllipsis(faults, label, text);
  const int frame = label->frameWidth() * 2 + label->margin() * 2;
  if (label->wordWrap()) {
    const int needed = label->heightForWidth(label->width());
    judge(faults, label, text, needed, std::min(label->height(), inView(label).height()), "high");
    return;
  }
  // The label's own hint is its text (plain or rich) with its indent, margin and frame.
  const QSize hint = label->sizeHint();
  judge(faults, label, text, hint.width(), inView(label).width());
  judge(faults, label, text, std::min(hint.height(), label->fontMetrics().height() * int(text.count(QLatin1Char('\n')) + 1) + frame),
        std::min(label->height(), inView(label).height()), "high");
}

void buttonFaults(Faults& faults, const QAbstractButton* button) {
  const QString text = button->text();
  if (text.trimmed().isEmpty()) return;
  judgeEllipsis(faults, button, text);
  QStyle* style = button->style();
  int needed = textSize(button, text).width();
  if (!button->icon().isNull()) needed += button->iconSize().width() + 4;
  int given = 0;
  if (auto* push = qobject_cast<const QPushButton*>(button)) {
    QStyleOptionButton opt;
    opt.initFrom(push);
    opt.text = text;
    opt.icon = push->icon();
    opt.iconSize = push->iconSize();
    if (push->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
    if (push->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
    if (push->menu()) {
      opt.features |= QStyleOptionButton::HasMenu;
      needed += style->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, push);
    }
    given = style->subElementRect(QStyle::SE_PushButtonContents, &opt, push).width();
  } else if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
    const bool check = qobject_cast<const QCheckBox*>(button);
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = text;
    opt.icon = button->icon();
    opt.iconSize = button->iconSize();
    given = style->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, button).width();
  } else if (auto* tool = qobject_cast<const QToolButton*>(button)) {
    if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()) return;
    needed = tool->sizeHint().width();
    given = tool->width();
  } else {
    needed = button->sizeHint().width();
    given = button->width();
  }
  // Whatever the control's own room, its parents may cut it.
  given = std::min(given, inView(button).width() - (button->width() - given));
  judge(faults, button, text, needed, given);
}

void groupBoxFaults(Faults& faults, const QGroupBox* box) {
  const QString title = box->title();
  if (title.trimmed().isEmpty()) return;
  judgeEllipsis(faults, box, title);
  QStyleOptionGroupBox opt;
  opt.initFrom(box);
  opt.text = title;
  opt.lineWidth = 1;
  opt.midLineWidth = 0;
  opt.textAlignment = box->alignment();
  opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  if (box->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
  if (box->isFlat()) opt.features |= QStyleOptionFrame::Flat;
  const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
  // The style places the label at its text's width: what lies outside the box is cut.
  const QRect shown = label & box->rect();
  judge(faults, box, title, label.width(), shown.width());
}

void tabFaults(Faults& faults, const QTabBar* bar) {
  for (int i = 0; i < bar->count(); ++i) {
    if (!bar->isTabVisible(i)) continue;
    const QString text = bar->tabText(i);
    if (text.trimmed().isEmpty()) continue;
    judgeEllipsis(faults, bar, text);
    QStyleOptionTab opt;
    opt.initFrom(bar);
    opt.rect = bar->tabRect(i);
    opt.text = text;
    opt.icon = bar->tabIcon(i);
    opt.iconSize = bar->iconSize();
    opt.shape = bar->shape();
    opt.documentMode = bar->documentMode();
    if (QWidget* b = bar->tabButton(i, QTabBar::LeftSide)) opt.leftButtonSize = b->size();
    if (QWidget* b = bar->tabButton(i, QTabBar::RightSide)) opt.rightButtonSize = b->size();
    const QRect textRect = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &opt, bar);
    const bool vertical = opt.shape == QTabBar::RoundedWest || opt.shape == QTabBar::RoundedEast ||
                          opt.shape == QTabBar::TriangularWest || opt.shape == QTabBar::TriangularEast;
    const int given = vertical ? textRect.height() : textRect.width();
    judge(faults, bar, text, textSize(bar, text).width(), given);
  }
}

void headerFaults(Faults& faults, const QHeaderView* header) {
  if (header->orientation() != Qt::Horizontal || !header->model()) return;
  for (int section = 0; section < header->count(); ++section) {
    if (header->isSectionHidden(section)) continue;
    const QString text = header->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    if (text.trimmed().isEmpty()) continue;
    judgeEllipsis(faults, header, text);
    judge(faults, header, text, header->sectionSizeHint(section), header->sectionSize(section));
  }
}

}  // namespace

Faults wordFaults(QWidget* window) {
  Faults faults;
  if (!window) return faults;
  const QList<QWidget*> all = window->findChildren<QWidget*>();
  for (QWidget* w : all) {
    // Hidden controls show nothing; a child window is judged when the walk shows it.
    if (!w->isVisible() || w->window() != window) continue;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->pixmap().isNull() && !label->movie()) labelFaults(faults, label);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      buttonFaults(faults, button);
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
      groupBoxFaults(faults, box);
    } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
      tabFaults(faults, bar);
    } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
      headerFaults(faults, header);
    }
  }
  return faults;
}

}  // namespace lexo::test::contract
