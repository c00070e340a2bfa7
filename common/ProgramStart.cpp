#include "ProgramStart.h"

#include "Leftovers.h"

#include "dictionary/Dictionary.h"
#include "platform/context/Context.h"
#include "platform/process/ProgramStart.h"
#include "platform/sound/Sound.h"
#include "platform/window/CoveredWindows.h"


namespace lexo::common {

namespace {
std::unique_ptr<MailObjects>& mailHolder() {
  static std::unique_ptr<MailObjects> mail;
  return mail;
}
}  // namespace

MailObjects* mailObjects() { return mailHolder().get(); }

namespace {

// The learner's parts of the one start and end.
process::ProgramParts partsOf(const Program& program) {
  process::ProgramParts parts{
      .iniFileName = QLatin1String(program.iniFileName),
      .firstProcedure = QLatin1String(program.firstProcedure),
      .openDictionary =
          [] {
            dictionary::installContextHooks();
            dictionary::DctInit(Context::mainContext());
          },
      .registerTables = [order = program.tableOrder] { dictionary::registerTables(order); },
      // A recording nobody stopped is finished into its file rather than lost with the process.
      .finishRecording =
          [] {
            if (sound::isRecording()) sound::stopRecording();
          },
  };
  parts.startOwn = [] {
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
    // The frame stays maximised behind the maximised hub: it need not keep a screen-sized image.
    CoveredWindows::install();
  };
  parts.endOwn = [] {
    dictionary::GLO.OnOffSwitch = 0;
    mailHolder().reset();
    CoveredWindows::remove();
  };
  return parts;
}

}  // namespace

int runProgram(const Program& program, const std::function<void()>& mainProcedure) {
  (void)programStartTime();  // what is older than this run is a leftover of another
  return process::runProgram(partsOf(program), mainProcedure);
}

}  // namespace lexo::common
