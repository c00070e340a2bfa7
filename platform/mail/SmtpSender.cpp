/*
 * Checks the settings and recipients, builds the envelope and the composed message, and passes
 * them to a function fetched from a separate module. Failures found before that call return with
 * sent still false and a text in error.
 */
#include "SmtpSender.h"

#include "platform/process/ProgramModule.h"

#include <QUrl>

namespace lexo::mail {

SendResult sendMail(const SmtpSettings& settings, const Message& message) {
  SendResult result;
  if (settings.server.trimmed().isEmpty()) {
    result.error = QStringLiteral("No mail server is set.");
    return result;
  }
  if (message.to.isEmpty()) {
    result.error = QStringLiteral("The mail has no recipient.");
    return result;
  }

  SmtpEnvelope envelope;
  // The URL's path is the name the client greets the server with.
  envelope.url = "smtp://" + headerSafe(settings.server).toUtf8() + ":" + QByteArray::number(settings.port) + "/" +
                 QUrl::toPercentEncoding(headerSafe(settings.domain));
  envelope.from = "<" + envelopeAddress(message.from.address) + ">";
  for (const Address& to : message.to) envelope.recipients << QByteArray("<" + envelopeAddress(to.address) + ">");
  envelope.data = composeMessage(message);

  using Entry = void (*)(const SmtpSettings&, const SmtpEnvelope&, SendResult&);
  // From here the name sendMail means this static entry, not the enclosing function.
  static const ModuleEntry<Entry> sendMail{"lexo_smtp", "lexoSendMail", "mail"};
  QString why;
  const Entry send = sendMail.get(&why);
  if (!send) {
    result.error = QStringLiteral("The mail could not be sent: %1.").arg(why);
    return result;
  }
  send(settings, envelope, result);
  return result;
}

}  // namespace lexo::mail
