// A private Wayland compositor for the window tests that need one, as the X11 tests start their
// own X server: weston with its headless backend, on a socket of its own in a runtime folder of
// its own, with its desktop shell (the panel the windows are placed beside).  It is stopped with
// the object.  scripts/test starts one for the whole run and names it in LEXO_TEST_WAYLAND_RUNTIME
// and LEXO_TEST_WAYLAND_DISPLAY; a test that only shows windows may use that one.
//
// What must stay true: a test that cannot have its compositor fails and says why (weston not
// installed, not starting); it never passes or skips without one.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

namespace lexo::test {

class PrivateCompositor {
 public:
  // The height of the panel weston's desktop shell keeps at the top of the screen.
  static constexpr int PanelHeight = 32;

  explicit PrivateCompositor(QSize screen = QSize(1366, 768));
  ~PrivateCompositor();
  PrivateCompositor(const PrivateCompositor&) = delete;
  PrivateCompositor& operator=(const PrivateCompositor&) = delete;

  // Starts it and waits until its socket takes clients; false with the reason in why.  With
  // mayShare, the run's compositor is used where scripts/test started one.
  bool start(QString* why, bool mayShare = false);
  // Ends it at once, as a crash would (SIGKILL); only one this object started.
  void kill();
  bool running() const { return server_.state() != QProcess::NotRunning; }
  // The environment of a program that shows its windows on it (the Wayland platform).
  QProcessEnvironment environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;
  // What the compositor wrote, for a failure's message.
  QString log();

  // One test of this test binary run as a child on the compositor (the child knows itself by
  // childVariable set to 1; extra is added to its environment): whether it ended in time, whether
  // it passed (a normal end, code 0 and the one test passed), and what it wrote.
  struct ChildTest {
    bool ended = false;
    bool passed = false;
    QString output;
  };
  ChildTest runChildTest(const QString& filter, const QString& childVariable, int timeoutMs,
                         const QProcessEnvironment& extra = QProcessEnvironment());

 private:
  QSize screen_;
  QTemporaryDir runtime_;
  QString runtimePath_;
  QString socket_;
  QProcess server_;
  QString output_;
};

}  // namespace lexo::test
