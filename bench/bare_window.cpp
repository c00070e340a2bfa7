// The smallest Widgets program: the yardstick the learner's program's start-up is measured against.
//
// Owns nothing but one window with one label.  What must stay true: it links Qt Widgets only and
// ends at its first window the same way the learner's program does under the benchmark.  With
// --maximized the window fills the screen, as the learner's windows do after the logon, and the
// program ends the way bench/learner_logon does: a few rounds of the event loop after the window
// is exposed, so that it has painted.
#include "platform/window/FirstExpose.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool maximized = argc > 1 && QByteArray(argv[1]) == "--maximized";
  if (!maximized) new lexo::window::FirstExpose([] { std::_Exit(0); }, &app);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("Start-up yardstick"), &window));
  int rounds = 0;
  QTimer poll;
  if (maximized) {
    window.showMaximized();
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (window.windowHandle() && window.windowHandle()->isExposed() && ++rounds > 3) std::_Exit(0);
    });
    poll.start(10);
  } else {
    window.show();
  }
  return app.exec();
}
