#include "SparingListRepaints.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QInputMethod>
#include <QRegion>
#include <QTreeView>

namespace lexo::window {

namespace {

class SparingListRepaints final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusOut:
        return focusLeft(qobject_cast<QAbstractItemView*>(watched));
      case QEvent::WindowActivate:
      case QEvent::WindowDeactivate:
        return activationKept(watched);
      default:
        return false;
    }
  }

 private:
  static bool focusLeft(QAbstractItemView* view) {
    if (!view || qobject_cast<QHeaderView*>(view)) return false;
    // An editor of the list taking the focus: the view keeps its own handling of that.
    if (QWidget* now = QApplication::focusWidget(); now && view->isAncestorOf(now)) return false;
    QWidget* viewport = view->viewport();
    if (const QModelIndex current = view->currentIndex(); current.isValid()) {
      const QRect cell = view->visualRect(current);
      // A tree view may draw the focus along the whole row; a table or a list on the cell only.
      viewport->update(qobject_cast<QTreeView*>(view) ? QRect(0, cell.top(), viewport->width(), cell.height()) : cell);
    }
    view->update(QRegion(view->rect()).subtracted(view->contentsRect()));
    // What the view does besides repainting.
    if (qApp->autoSipEnabled() && view->testAttribute(Qt::WA_InputMethodEnabled)) QGuiApplication::inputMethod()->hide();
    return true;
  }

  // A list's viewport (a header's too) going inactive or active: it would repaint whole, though
  // nothing it draws changes where the palette's inactive colours are its active ones.
  static bool activationKept(QObject* watched) {
    if (!watched->isWidgetType()) return false;
    auto* viewport = static_cast<QWidget*>(watched);
    auto* view = qobject_cast<QAbstractItemView*>(viewport->parentWidget());
    if (!view || view->viewport() != viewport) return false;
    if (!viewport->palette().isEqual(QPalette::Active, QPalette::Inactive)) return false;
    // Controls on the list (an open editor) are told as before.
    return viewport->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) == nullptr;
  }
};

}  // namespace

void repaintListsSparingly() {
  static bool installed = false;
  if (installed || !qApp) return;
  installed = true;
  qApp->installEventFilter(new SparingListRepaints(qApp));
}

}  // namespace lexo::window
