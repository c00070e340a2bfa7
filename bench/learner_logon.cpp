// The learner's program up to the hub after a logon: the same start as LexoStudent2012_GOLD, with
// the demo learner logging on through the real logon window (keys and a click), ended the moment
// the selection screen has been painted.  The start-up benchmark reads this process's peak memory.
//
// Owns nothing the program uses.  What must stay true: it starts exactly as the program's main()
// does and drives only what a learner would; it prints nothing and ends with std::_Exit(0) once
// the hub is on screen (code 2 when the logon never led there within the watchdog).
#include "apps/LexoStudent2012_GOLD/StudentProgram.h"
#include "platform/window/Procedures.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>

namespace {

// A shown window of that name: a window of its own, or one shown inside the program's frame.
QWidget* shown(const char* name) {
  for (QWidget* w : QApplication::allWidgets())
    if (w->isVisible() && w->objectName() == QLatin1String(name)) return w;
  return nullptr;
}

bool exposed(QWidget* w) { return w && w->window()->windowHandle() && w->window()->windowHandle()->isExposed(); }

void type(QWidget* logon, const char* field, const char* text) {
  auto* edit = logon->findChild<QLineEdit*>(QLatin1String(field));
  if (!edit) std::_Exit(2);
  logon->activateWindow();
  QApplication::setActiveWindow(logon);
  edit->setFocus();
  QTest::keyClicks(edit, QString::fromLatin1(text));
  QTest::keyClick(edit, Qt::Key_Tab);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("LexoStudent2012_GOLD"));
  lexo::student::registerProcedures();
  int stage = 0;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (stage == 0) {
      if (QWidget* logon = shown("Pass_Logon"); exposed(logon)) {
        stage = 1;
        type(logon, "LOC:Pass_ID", "7");
        type(logon, "LOC:Password", "abc123");
        QTest::mouseClick(logon->findChild<QPushButton*>(QStringLiteral("OkButton")), Qt::LeftButton);
      }
    } else if (exposed(shown("SelectionScreen"))) {
      if (++stage > 3) std::_Exit(0);  // a few rounds of the loop: everything shown has painted
    }
  });
  poll.start();
  QTimer::singleShot(30000, [] { std::_Exit(2); });
  return lexo::common::runProgram(lexo::student::program());
}
