#include "CoveredWindows.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace lexo {

namespace {
CoveredWindows* watcher = nullptr;

// The part of the screen a window takes: a maximised or full-screen one takes its screen's area
// (also before the window system has told it its new size).
QRect areaOf(const QWidget* w) {
  const QScreen* screen = w->screen();
  if (screen && w->isFullScreen()) return screen->geometry();
  if (screen && w->isMaximized()) return screen->availableGeometry().united(w->frameGeometry());
  return w->frameGeometry();
}

bool big(const QWidget* w) { return w->isMaximized() || w->isFullScreen(); }
}  // namespace

void CoveredWindows::install() {
  if (watcher || !qApp) return;
  watcher = new CoveredWindows(qApp);
  qApp->installEventFilter(watcher);
}

void CoveredWindows::remove() {
  if (!watcher) return;
  qApp->removeEventFilter(watcher);
  for (const QPointer<QWidget>& w : watcher->released_)
    if (w) w->setUpdatesEnabled(true);
  delete watcher;
  watcher = nullptr;
}

bool CoveredWindows::isReleased(const QWidget* window) {
  if (!watcher) return false;
  return std::any_of(watcher->released_.begin(), watcher->released_.end(), [&](const QPointer<QWidget>& w) { return w == window; });
}

bool CoveredWindows::counts(const QWidget* w) {
  if (!w || !w->isWindow()) return false;
  const Qt::WindowType type = w->windowType();
  return (type == Qt::Window || type == Qt::Dialog) && !w->testAttribute(Qt::WA_TranslucentBackground);
}

bool CoveredWindows::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
      if (auto* w = qobject_cast<QWidget*>(watched); counts(w)) {
        raise(w);
        settle();
      }
      break;
    case QEvent::Expose:
      // The window system is about to show a released window's pixels: take the image back first.
      if (auto* window = qobject_cast<QWindow*>(watched); window && window->isExposed()) {
        for (const QPointer<QWidget>& w : released_) {
          if (w && w->windowHandle() == window) {
            raise(w);
            settle();
            break;
          }
        }
      }
      break;
    case QEvent::Hide:
    case QEvent::Close:
      if (auto* w = qobject_cast<QWidget*>(watched); counts(w)) settle(w);
      break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
      if (auto* w = qobject_cast<QWidget*>(watched); counts(w) && w->isVisible()) settle();
      break;
    default: break;
  }
  return false;
}

void CoveredWindows::raise(QWidget* window) {
  order_.erase(std::remove_if(order_.begin(), order_.end(), [&](const QPointer<QWidget>& w) { return !w || w == window; }),
               order_.end());
  order_.emplace_back(window);
}

void CoveredWindows::settle(const QWidget* leaving) {
  order_.erase(std::remove_if(order_.begin(), order_.end(), [](const QPointer<QWidget>& w) { return !w; }), order_.end());
  std::vector<QPointer<QWidget>> covered;
  for (size_t i = 0; i < order_.size(); ++i) {
    QWidget* w = order_[i];
    if (w == leaving || !w->isVisible() || !big(w)) continue;
    const QRect area = areaOf(w);
    for (size_t j = i + 1; j < order_.size(); ++j) {
      const QWidget* above = order_[j];
      if (above == leaving || !above->isVisible() || above->isMinimized()) continue;
      if (areaOf(above).contains(area)) {
        covered.emplace_back(w);
        break;
      }
    }
  }
  // Windows no longer covered paint again in full before anything else is drawn.
  for (const QPointer<QWidget>& w : released_) {
    if (!w || std::find(covered.begin(), covered.end(), w) != covered.end()) continue;
    w->setUpdatesEnabled(true);  // repaints the whole window
  }
  for (const QPointer<QWidget>& w : covered) {
    if (std::find(released_.begin(), released_.end(), w) != released_.end()) continue;
    // Nothing of it can be seen: no painting, and its image shrinks to a single pixel.
    w->setUpdatesEnabled(false);
    if (QBackingStore* store = w->backingStore()) store->resize(QSize(1, 1));
  }
  released_ = std::move(covered);
}

}  // namespace lexo
