// Sends one message over SMTP (libcurl, in a module loaded with the first mail).
//
// What must stay true:
// - A fresh connection per send, with a connect time-out and a total time-out that holds for the
//   whole send, the goodbye included, so a dead or silent server never holds the sender longer.
// - A send the server took ends with QUIT, as a well-behaved client does; the wait for its answer
//   gets only what is left of the time-out.
// - Blocking: callers with a window to keep alive send from a worker thread.
// - STARTTLS is used whenever the server offers it; the login is sent only when a user is set.
// - The envelope sender and recipients are the bare addresses, header-safe.
// - A failure is reported as a text a learner or teacher can act on (which server, what it
//   refused, and the server's own reason in its words, without the protocol's reply codes), never
//   as success.
// - A send given a SendCancel stops at once when it is cancelled, and is reported as cancelled,
//   never as sent.
#pragma once

#include "MailMessage.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>

namespace lexo::mail {

// Stops a send under way from another thread (the program ending while a mail is on its way).
// Kept in this header: the transport module uses it without linking the program's libraries.
class SendCancel {
 public:
  void cancel() {
    const std::lock_guard lock(mutex_);
    cancelled_ = true;
    if (wake_) wake_();
  }
  bool cancelled() const {
    const std::lock_guard lock(mutex_);
    return cancelled_;
  }
  // For the transport: what wakes its wait for the server while the send runs; cleared before the
  // send's connection goes.  False when the send was cancelled before it began.
  bool setWake(std::function<void()> wake) {
    const std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
    return !cancelled_;
  }

 private:
  mutable std::mutex mutex_;
  bool cancelled_ = false;
  std::function<void()> wake_;
};

struct SmtpSettings {
  QString server;
  int port = 25;
  QString user;      // blank: no login
  QString password;
  QString domain;    // the name the client greets the server with
  int connectTimeoutSeconds = 15;
  int totalTimeoutSeconds = 120;
  std::shared_ptr<SendCancel> cancel;  // none: the send runs to its end or its time-out
};

struct SendResult {
  bool sent = false;
  QString error;      // what went wrong, for the learner
  int serverReply = 0;  // the server's last reply code (0: no reply)
  QString serverSaid;   // the server's own last reply, its reason included ("550 5.1.1 No such user")
  QString serverReason;  // that reply's words without its codes ("No such user"), for the reader
  QString refusedRecipient;  // the address the server refused as a recipient, if that was the failure
  bool cancelled = false;  // stopped through the settings' SendCancel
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
