// Sends one message over SMTP (libcurl, in a module loaded with the first mail).
//
// What must stay true:
// - A fresh connection per send, with a connect time-out and a total time-out that holds for the
//   whole send, the goodbye included, so a dead or silent server never holds the sender longer.
// - Blocking: callers with a window to keep alive send from a worker thread.
// - STARTTLS is used whenever the server offers it; the login is sent only when a user is set.
// - The envelope sender and recipients are the bare addresses, header-safe.
// - A failure is reported as a text a learner or teacher can act on (which server, what it
//   refused), never as success.
#pragma once

#include "MailMessage.h"

#include <QString>
#include <QStringList>

namespace lexo::mail {

struct SmtpSettings {
  QString server;
  int port = 25;
  QString user;      // blank: no login
  QString password;
  QString domain;    // the name the client greets the server with
  int connectTimeoutSeconds = 15;
  int totalTimeoutSeconds = 120;
};

struct SendResult {
  bool sent = false;
  QString error;      // what went wrong, for the learner
  int serverReply = 0;  // the server's last reply code (0: no reply)
};

// What goes over the wire: the server's URL, the envelope and the composed message.
struct SmtpEnvelope {
  QByteArray url;
  QByteArray from;
  QList<QByteArray> recipients;
  QByteArray data;
};

SendResult sendMail(const SmtpSettings& settings, const Message& message);

}  // namespace lexo::mail
