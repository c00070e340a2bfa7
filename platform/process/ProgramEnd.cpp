#include "ProgramEnd.h"

#include "platform/errors/GlobalErrors.h"
#include "platform/ini/IniManager.h"
#include "platform/sound/Sound.h"
#include "platform/window/Procedures.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QWidget>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace lexo {

namespace {

constexpr int EndSignals[] = {SIGTERM, SIGINT, SIGHUP};
// How long the ordinary end after a fatal message may take before the process ends at once: a
// window that refuses to close must not keep a program that has reported its end.
constexpr int FatalEndBoundMs = 10000;

bool guarded = false;
int run = 0;  // which run a bound set in it belongs to
int code = 0;
bool afterFatal = false;
bool requested = false;
int signalPipe[2] = {-1, -1};
QtMessageHandler previousHandler = nullptr;

// The take grows in a temporary file; it is finished before anything else can go wrong.
void finishRecording() {
  if (sound::isRecording()) sound::stopRecording();
}

bool endingAtOnce = false;

// For an end where the event loop can no longer run: the same steps without it.
[[noreturn]] void endAtOnce(int exitCode) {
  if (!endingAtOnce) {
    endingAtOnce = true;
    finishRecording();
    // Each started window runs its own Kill, newest first, as endAll would have it; a closed one
    // has had it.  Freeing them would gain nothing just before the end.
    const std::vector<WindowManager*> started = procedures::running();
    for (auto it = started.rbegin(); it != started.rend(); ++it)
      if ((*it)->window() && (*it)->window()->isVisible()) (*it)->Kill();
    closeIniManager();
  }
  std::fflush(nullptr);
  _exit(exitCode);
}

// Once an end runs, a dialog that opens (a question, a file or print dialog that the code going
// on after a closed message box reaches) is answered as cancelled as soon as its loop runs: no
// window of the program may hold an end that has begun.
class DialogsDuringTheEnd : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && programEnd::endRequested())
      if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow())
        QTimer::singleShot(0, dialog, [dialog] { if (dialog->isVisible()) dialog->reject(); });
    return false;
  }
};
DialogsDuringTheEnd* dialogsDuringTheEnd = nullptr;

void answerDialogsDuringTheEnd() {
  if (dialogsDuringTheEnd || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  dialogsDuringTheEnd = new DialogsDuringTheEnd;
  qApp->installEventFilter(dialogsDuringTheEnd);
}

void endTheOrdinaryWay() {
  finishRecording();
  procedures::closeCalled(true);
}

// Only what is safe in a signal handler: one byte into the pipe the event loop watches.
void onEndSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

// The compositor's connection is broken for good, as told on any thread.
bool compositorGone(const QString& message) { return message.startsWith(QLatin1String("The Wayland connection")); }

// The display's connection is broken for good (the window system's library ends the process as
// soon as the warning it gives for that has been written).
bool displayGone(const QString& message) {
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb")) {
    using HasError = int (*)(void*);
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    void* library = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD);
    auto hasError = library ? reinterpret_cast<HasError>(::dlsym(library, "xcb_connection_has_error")) : nullptr;
    const bool broken = x11 && hasError && x11->connection() && hasError(x11->connection()) != 0;
    if (library) ::dlclose(library);
    return broken;
  }
  if (platform.startsWith(QLatin1String("wayland"))) return compositorGone(message);
  return false;
}

void watchMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (previousHandler) previousHandler(type, context, message);
  if (!guarded || (type != QtWarningMsg && type != QtCriticalMsg)) return;
  if (!qGuiApp) return;
  if (QThread::currentThread() != qGuiApp->thread()) {
    // The Wayland platform reads the compositor's events on threads of its own, and one that finds
    // the connection broken ends the process as soon as this returns.  The end belongs to the GUI
    // thread, where the windows live: it is handed over, and this thread waits for it (bounded,
    // should the GUI thread never come to it).
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) || !compositorGone(message)) return;
    QMetaObject::invokeMethod(qGuiApp, [] { if (!endingAtOnce) endAtOnce(code); }, Qt::QueuedConnection);
    QThread::msleep(FatalEndBoundMs);
    return;
  }
  if (displayGone(message)) endAtOnce(code);
}

}  // namespace

struct EndOnRequest::Private {
  std::unique_ptr<QSocketNotifier> notifier;
  struct sigaction previous[std::size(EndSignals)] {};
  QMetaObject::Connection session;
};

EndOnRequest::EndOnRequest() : d_(std::make_unique<Private>()) {
  guarded = true;
  ++run;
  code = 0;
  afterFatal = false;
  requested = false;
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    d_->notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(d_->notifier.get(), &QSocketNotifier::activated, [] {
      char bytes[16];
      while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {}
      programEnd::requestEnd(0);
    });
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(EndSignals); ++i) ::sigaction(EndSignals[i], &action, &d_->previous[i]);
  }
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    d_->session = QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager&) { programEnd::requestEnd(0); });
  previousHandler = qInstallMessageHandler(watchMessages);
}

EndOnRequest::~EndOnRequest() {
  delete dialogsDuringTheEnd;  // leaves the application's filters with it
  dialogsDuringTheEnd = nullptr;
  qInstallMessageHandler(previousHandler);
  previousHandler = nullptr;
  guarded = false;
  QObject::disconnect(d_->session);
  if (!d_->notifier) return;
  for (size_t i = 0; i < std::size(EndSignals); ++i) ::sigaction(EndSignals[i], &d_->previous[i], nullptr);
  d_->notifier.reset();
  ::close(signalPipe[0]);
  ::close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

namespace programEnd {

bool requestEnd(int exitCode) {
  if (!guarded) return false;
  requested = true;
  answerDialogsDuringTheEnd();
  if (code == 0) code = exitCode;
  if (exitCode != ErrorManager::FatalExitCode) {
    endTheOrdinaryWay();
    return true;
  }
  finishRecording();
  if (afterFatal) return true;
  afterFatal = true;
  // The one who raised the message goes on with the failure it reported and leaves the event
  // handler it runs in before the windows close around it.
  QTimer::singleShot(0, qApp, [] { procedures::closeCalled(true); });
  QTimer::singleShot(FatalEndBoundMs, qApp, [thisRun = run] {
    if (guarded && afterFatal && run == thisRun) endAtOnce(code);
  });
  return true;
}

int exitCode() { return code; }

bool endingAfterFatal() { return guarded && afterFatal; }

bool endRequested() { return guarded && requested; }

}  // namespace programEnd

}  // namespace lexo
