#include "ProgramStart.h"

#include "Leftovers.h"

#include "dictionary/Dictionary.h"
#include "platform/context/Context.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/paths/DataPaths.h"
#include "platform/sound/Sound.h"
#include "platform/window/CoveredWindows.h"
#include "platform/window/Procedures.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace lexo::common {

namespace {
std::unique_ptr<MailObjects>& mailHolder() {
  static std::unique_ptr<MailObjects> mail;
  return mail;
}
}  // namespace

MailObjects* mailObjects() { return mailHolder().get(); }

void startUp(const Program& program) {
  (void)programStartTime();  // what is older than this run is a leftover of another
  (void)GlobalErrors();
  openIniManager(paths::startFolder() + QLatin1Char('/') + QLatin1String(program.iniFileName));
  dictionary::installContextHooks();
  dictionary::DctInit(Context::mainContext());

  auto mail = std::make_unique<MailObjects>();
  // The SMTP group is still empty here: the transport starts blank and with port 0.
  const auto& smtp = dictionary::SMTP;
  mail->SmtpTransport.server = smtp.Server;
  mail->SmtpTransport.port = smtp.Port;
  mail->SmtpTransport.user = smtp.User;
  mail->SmtpTransport.password = smtp.Password;
  mail->SmtpTransport.from = smtp.From;
  mail->SmtpTransport.fromHeader = smtp.FromHeaderName.str() + QStringLiteral(" <") + smtp.FromHeaderAddress.str() + QLatin1Char('>');
  mail->SmtpTransport.domain = smtp.Domain;
  mail->destinations = {QStringLiteral("SMTP"), QStringLiteral("NNTP")};
  mailHolder() = std::move(mail);

  dictionary::registerTables(program.tableOrder);
  // The frame stays maximised behind the maximised hub: it need not keep a screen-sized image.
  CoveredWindows::install();
}

void shutDown() {
  // A recording nobody stopped is finished into its file rather than lost with the process.
  if (sound::isRecording()) sound::stopRecording();
  dictionary::GLO.OnOffSwitch = 0;
  sound::stopPlaying();
  mailHolder().reset();
  CoveredWindows::remove();
  closeIniManager();
}

namespace {
int signalPipe[2] = {-1, -1};

// Only what is safe in a signal handler: one byte into the pipe the event loop watches.
void onEndSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

void endProgram() {
  // The take grows in a temporary file; it is finished before anything else can go wrong.
  if (sound::isRecording()) sound::stopRecording();
  procedures::closeCalled(true);
}
}  // namespace

struct EndOnRequest::Private {
  std::unique_ptr<QSocketNotifier> notifier;
  struct sigaction previousTerm {};
  struct sigaction previousInt {};
  QMetaObject::Connection session;
};

EndOnRequest::EndOnRequest() : d_(std::make_unique<Private>()) {
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    d_->notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(d_->notifier.get(), &QSocketNotifier::activated, [] {
      char bytes[16];
      while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {}
      endProgram();
    });
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &d_->previousTerm);
    ::sigaction(SIGINT, &action, &d_->previousInt);
  }
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    d_->session = QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager&) { endProgram(); });
}

EndOnRequest::~EndOnRequest() {
  QObject::disconnect(d_->session);
  if (!d_->notifier) return;
  ::sigaction(SIGTERM, &d_->previousTerm, nullptr);
  ::sigaction(SIGINT, &d_->previousInt, nullptr);
  d_->notifier.reset();
  ::close(signalPipe[0]);
  ::close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

int runProgram(const Program& program, const std::function<void()>& mainProcedure) {
  startUp(program);
  {
    EndOnRequest endOnRequest;
    if (mainProcedure) {
      mainProcedure();
    } else {
      Context& first = Context::mainContext();
      first.GlobalResponse = procedures::call(first, QLatin1String(program.firstProcedure));
    }
    // Whatever way the frame ended, nothing started outlives the application object.
    procedures::endAll();
  }
  shutDown();
  return 0;
}

}  // namespace lexo::common
