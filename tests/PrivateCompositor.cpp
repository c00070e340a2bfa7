/*
 * Runs weston without a visible screen and gives client programs the environment that leads to it.
 * start either adopts a compositor named in the environment or launches one through server_, and
 * in both cases sets runtimePath_ and socket_, which environment and runChildTest then pass on, so
 * it must succeed first. An adopted compositor leaves server_ unstarted, so running is false and
 * neither kill nor the destructor touches it.
 */
#include "PrivateCompositor.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace lexo::test {

namespace {
const char* const SocketName = "lexo-wayland-0";
}

PrivateCompositor::PrivateCompositor(QSize screen) : screen_(screen) {}

PrivateCompositor::~PrivateCompositor() {
  if (!running()) return;
  server_.terminate();
  // Asks for an orderly end first and kills only after five seconds without one, so a hanging
  // compositor does not outlive the object.
  if (!server_.waitForFinished(5000)) {
    server_.kill();
    server_.waitForFinished(5000);
  }
}

bool PrivateCompositor::start(QString* why, bool mayShare) {
  const QString sharedRuntime = qEnvironmentVariable("LEXO_TEST_WAYLAND_RUNTIME");
  const QString sharedSocket = qEnvironmentVariable("LEXO_TEST_WAYLAND_DISPLAY");
  // The socket file must exist as well as the variables; if it does not, a compositor of this
  // object's own is started.
  if (mayShare && !sharedRuntime.isEmpty() && !sharedSocket.isEmpty() &&
      QFile::exists(sharedRuntime + QLatin1Char('/') + sharedSocket)) {
    runtimePath_ = sharedRuntime;
    socket_ = sharedSocket;
    return true;
  }
  runtimePath_ = runtime_.path();
  socket_ = QLatin1String(SocketName);
  const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
  if (weston.isEmpty()) {
    *why = QStringLiteral("weston is not installed (scripts/install-deps installs it)");
    return false;
  }
  if (!runtime_.isValid()) {
    *why = QStringLiteral("no runtime folder for the compositor: ") + runtime_.errorString();
    return false;
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
  // The displays of the caller's session are taken out, so the compositor depends on its own
  // runtime folder and not on that session.
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.remove(QStringLiteral("DISPLAY"));
  server_.setProcessEnvironment(env);
  server_.setProcessChannelMode(QProcess::MergedChannels);
  server_.start(weston, {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--width=%1").arg(screen_.width()),
                         QStringLiteral("--height=%1").arg(screen_.height()),
                         QStringLiteral("--socket=%1").arg(QLatin1String(SocketName)), QStringLiteral("--idle-time=0"),
                         QStringLiteral("--use-pixman")});
  if (!server_.waitForStarted(10000)) {
    *why = QStringLiteral("weston did not start: ") + server_.errorString();
    return false;
  }
  const QString socket = runtime_.filePath(QLatin1String(SocketName));
  // The wait also ends when weston exits, so an early failure is reported without using up the 20
  // seconds. The second check rejects a socket left by a process that has already gone.
  if (!QTest::qWaitFor([&] { return QFile::exists(socket) || !running(); }, 20000) || !running()) {
    *why = QStringLiteral("weston gave no socket: ") + log();
    return false;
  }
  return true;
}

void PrivateCompositor::kill() {
  if (!running()) return;
  server_.kill();
  // Waits for the process to be gone, so running is already false when the caller goes on.
  server_.waitForFinished(10000);
}

QProcessEnvironment PrivateCompositor::environment(QProcessEnvironment base) const {
  base.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimePath_);
  base.insert(QStringLiteral("WAYLAND_DISPLAY"), socket_);
  base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
  // Without DISPLAY, a client cannot reach an X server of the caller's session instead.
  base.remove(QStringLiteral("DISPLAY"));
  return base;
}

QString PrivateCompositor::log() {
  // readAll hands over each piece of output once, so the pieces are gathered in output_ and a
  // second call still returns the whole log.
  output_ += QString::fromLocal8Bit(server_.readAll());
  return output_;
}

PrivateCompositor::ChildTest PrivateCompositor::runChildTest(const QString& filter, const QString& childVariable,
                                                             int timeoutMs, const QProcessEnvironment& extra) {
  QProcessEnvironment env = environment();
  env.insert(childVariable, QStringLiteral("1"));
  // Inserted last, so extra can override the compositor's settings and even childVariable.
  for (const QString& key : extra.keys()) env.insert(key, extra.value(key));
  QProcess child;
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
  ChildTest run;
  // On a timeout the run is reported as not ended, and child's destructor kills the process on
  // return.
  run.ended = child.waitForFinished(timeoutMs);
  run.output = QString::fromLocal8Bit(child.readAll());
  // The exit code alone is not enough: a filter that matches no test also ends with 0. The passed
  // line proves that exactly one test ran through.
  run.passed = run.ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
               run.output.contains(QLatin1String("[  PASSED  ] 1 test"));
  return run;
}

}  // namespace lexo::test
