// Ends the process the moment its first window is on screen, for the start-up benchmark.
//
// Owns the one way the programs and bench/bare_window stop at their first window, so the
// benchmark compares like with like.  What must stay true: a program does nothing different
// unless LEXO_EXIT_ON_FIRST_WINDOW is set; the end comes at the first expose of a visible
// top-level window, prints nothing and skips all teardown (std::_Exit), so the measured time is
// start to first window and nothing after it.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWindow>
#include <cstdlib>

namespace lexo {

namespace detail {
class FirstWindowExit final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Expose goes to the native window (QWindow), not to the widget it shows.
    if (event->type() == QEvent::Expose && watched->isWindowType()) {
      const auto* window = static_cast<const QWindow*>(watched);
      if (window->isTopLevel() && window->isVisible() && window->isExposed()) std::_Exit(0);
    }
    return false;
  }
};
}  // namespace detail

// Call once the application object exists.
inline void exitOnFirstWindow() {
  QCoreApplication* app = QCoreApplication::instance();
  app->installEventFilter(new detail::FirstWindowExit(app));
}

inline void exitOnFirstWindowIfAsked() {
  if (qEnvironmentVariableIsSet("LEXO_EXIT_ON_FIRST_WINDOW")) exitOnFirstWindow();
}

}  // namespace lexo
