#include "ProgramStart.h"

#include "Leftovers.h"

#include "dictionary/Dictionary.h"
#include "platform/context/Context.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/paths/DataPaths.h"
#include "platform/process/ProgramEnd.h"
#include "platform/sound/Sound.h"
#include "platform/window/CoveredWindows.h"
#include "platform/process/HeapTuning.h"
#include "platform/window/LazyStyleIcons.h"
#include "platform/window/Procedures.h"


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
  // The menu bars' extension buttons would read their icons (and load every image plugin) before
  // the first window is painted.
  window::installLazyStyleIcons();
  process::keepFreedHeap();  // a closed window's memory serves the next one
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
  return programEnd::exitCode();
}

}  // namespace lexo::common
