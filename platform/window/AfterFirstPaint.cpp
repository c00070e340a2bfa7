#include "AfterFirstPaint.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <vector>

namespace lexo::window {
namespace {

// Set on a window once painted, so fills given later need not wait for another paint.
constexpr const char* PaintedProperty = "lexoFirstPainted";

struct Pending {
  QPointer<QWidget> window;
  std::deque<std::function<void()>> fills;
  bool painted = false;
  bool stepQueued = false;
};

// One watcher for the application while any fill waits: it sees the paints and the input of
// every window before they are handled.
class FillWatcher : public QObject {
 public:
  static FillWatcher& instance() {
    static auto* watcher = new FillWatcher;
    return *watcher;
  }

  void add(QWidget* window, std::function<void()> fill) {
    Pending* p = find(window);
    if (!p) {
      pending_.push_back(std::make_unique<Pending>());
      p = pending_.back().get();
      p->window = window;
      p->painted = window->property(PaintedProperty).toBool();
      // A window gone before its fills ran takes them along.
      connect(window, &QObject::destroyed, this, [this](QObject* gone) {
        std::erase_if(pending_, [gone](const std::unique_ptr<Pending>& q) { return !q->window || q->window == gone; });
        settle();
      });
    }
    p->fills.push_back(std::move(fill));
    if (!installed_) {
      qApp->installEventFilter(this);
      installed_ = true;
    }
    if (p->painted) queueStep(window);
  }

  bool isPending(const QWidget* window) {
    Pending* p = find(window);
    return p && !p->fills.empty();
  }

  void runAll(QWidget* window) {
    // A fill may add fills of its own; they run here as well.
    while (Pending* p = find(window)) {
      if (p->fills.empty()) break;
      auto fill = std::move(p->fills.front());
      p->fills.pop_front();
      fill();
    }
    settle();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    const bool input = isInput(type);
    if (type != QEvent::Paint && !input) return false;
    QWidget* target = qobject_cast<QWidget*>(watched);
    if (!target) {
      // Input delivered to the window-system window of a top-level widget.
      auto* handle = qobject_cast<QWindow*>(watched);
      if (!input || !handle) return false;
      for (const auto& p : pending_)
        if (p->window && p->window->windowHandle() == handle) target = p->window;
      if (!target) return false;
    }
    for (size_t i = 0; i < pending_.size(); ++i) {
      Pending& p = *pending_[i];
      if (!p.window || (p.window != target && !p.window->isAncestorOf(target))) continue;
      if (input) {
        runAll(p.window);
      } else if (!p.painted) {
        // Paint events are delivered while the backing store is painted and flushed in one go;
        // a zero timer started now fires only after that has finished.
        p.painted = true;
        p.window->setProperty(PaintedProperty, true);
        queueStep(p.window);
      }
      break;
    }
    return false;
  }

 private:
  static bool isInput(QEvent::Type type) {
    switch (type) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Wheel:
      case QEvent::TouchBegin:
      case QEvent::TabletPress:
      case QEvent::ContextMenu:
        return true;
      default:
        return false;
    }
  }

  Pending* find(const QWidget* window) {
    for (const auto& p : pending_)
      if (p->window == window) return p.get();
    return nullptr;
  }

  void queueStep(QWidget* window) {
    Pending* p = find(window);
    if (!p || p->stepQueued || p->fills.empty()) return;
    p->stepQueued = true;
    QTimer::singleShot(0, window, [this, guarded = QPointer<QWidget>(window)] {
      if (guarded) step(guarded);
    });
  }

  // One fill per idle turn, so a paint or an input queued meanwhile is not held up by all of them.
  void step(QWidget* window) {
    Pending* p = find(window);
    if (!p) return;
    p->stepQueued = false;
    if (!p->fills.empty()) {
      auto fill = std::move(p->fills.front());
      p->fills.pop_front();
      fill();
    }
    if (find(window) && isPending(window)) queueStep(window);
    settle();
  }

  // Forgets windows gone or filled; the watcher leaves the application when nothing waits.
  void settle() {
    std::erase_if(pending_, [](const std::unique_ptr<Pending>& p) { return !p->window || p->fills.empty(); });
    if (pending_.empty() && installed_) {
      qApp->removeEventFilter(this);
      installed_ = false;
    }
  }

  std::vector<std::unique_ptr<Pending>> pending_;
  bool installed_ = false;
};

}  // namespace

void afterFirstPaint(QWidget* window, std::function<void()> fill) {
  if (!window || !fill) return;
  FillWatcher::instance().add(window, std::move(fill));
}

bool fillPending(const QWidget* window) { return window && FillWatcher::instance().isPending(window); }

void fillNow(QWidget* window) {
  if (window) FillWatcher::instance().runAll(window);
}

}  // namespace lexo::window
