// The smallest Widgets program: the yardstick the learner's program's start-up is measured against.
//
// Owns nothing but one window with one label.  What must stay true: it links Qt Widgets only and
// ends at its first window the same way the learner's program does under the benchmark.
#include "apps/ExitOnFirstWindow.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  lexo::exitOnFirstWindow();
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("Start-up yardstick"), &window));
  window.show();
  return app.exec();
}
