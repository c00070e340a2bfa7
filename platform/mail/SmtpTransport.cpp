// The SMTP transport over libcurl, in a module of its own: loaded with the first mail, so the
// program starts without libcurl and the libraries behind it.
#include "platform/mail/SmtpSender.h"

#include <curl/curl.h>

#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace lexo::mail {
namespace {

struct Upload {
  QByteArray data;
  qsizetype offset = 0;
};

size_t readPart(char* buffer, size_t size, size_t count, void* userData) {
  auto* upload = static_cast<Upload*>(userData);
  const qsizetype room = qsizetype(size * count);
  const qsizetype left = upload->data.size() - upload->offset;
  const qsizetype n = std::min(room, left);
  if (n > 0) std::memcpy(buffer, upload->data.constData() + upload->offset, size_t(n));
  upload->offset += n;
  return size_t(n);
}

// The connection's socket, so that a send that ran out of time can be cut off: left to libcurl,
// the goodbye to a server that stopped answering would wait its own time-out again.  Guarded, as
// the goodbye's watch cuts it off from a thread of its own.
struct Connection {
  std::mutex lock;
  curl_socket_t socket = CURL_SOCKET_BAD;
};

int noteSocket(void* userData, curl_socket_t socket, curlsocktype) {
  auto* connection = static_cast<Connection*>(userData);
  const std::lock_guard guard(connection->lock);
  connection->socket = socket;
  return CURL_SOCKOPT_OK;
}

// Once libcurl closed it the number may belong to another file of the program: forgotten.
int closeSocket(void* userData, curl_socket_t socket) {
  auto* connection = static_cast<Connection*>(userData);
  const std::lock_guard guard(connection->lock);
  if (connection->socket == socket) connection->socket = CURL_SOCKET_BAD;
#ifdef Q_OS_WIN
  return ::closesocket(socket);
#else
  return ::close(socket);
#endif
}

void cutOff(Connection& connection) {
  const std::lock_guard guard(connection.lock);
  if (connection.socket == CURL_SOCKET_BAD) return;
#ifdef Q_OS_WIN
  ::shutdown(connection.socket, SD_BOTH);
#else
  ::shutdown(connection.socket, SHUT_RDWR);
#endif
}

// What the conversation with the server showed: its last reply, in its own words, and the
// command that reply answered.
struct Conversation {
  QByteArray command;       // the verb of the last command sent ("RCPT")
  QByteArray recipient;     // the address of the last RCPT
  QList<QByteArray> reply;  // the lines of the server's last reply
  bool replyEnded = true;
  bool saidGoodbye = false;  // after QUIT: the reply that told the failure stays

  QString said() const { return QString::fromUtf8(reply.join(' ')); }
  // The reply's words without its codes ("550 5.1.1 No such user here" -> "No such user here"):
  // the reason a reader acts on; the codes are the protocol's.
  QString reason() const {
    static const QRegularExpression codes(QStringLiteral("^\\d{3}[ -]?(\\d\\.\\d{1,3}\\.\\d{1,3}\\s*)?"));
    QStringList words;
    for (const QByteArray& line : reply) {
      const QString text = QString::fromUtf8(line).remove(codes).trimmed();
      if (!text.isEmpty()) words << text;
    }
    return words.join(QLatin1Char(' '));
  }
};

int noteConversation(CURL*, curl_infotype type, char* data, size_t size, void* userData) {
  auto* c = static_cast<Conversation*>(userData);
  if (type != CURLINFO_HEADER_OUT && type != CURLINFO_HEADER_IN) return 0;
  for (const QByteArray& piece : QByteArray(data, qsizetype(size)).split('\n')) {
    const QByteArray line = piece.trimmed();
    if (line.isEmpty() || c->saidGoodbye) continue;
    if (type == CURLINFO_HEADER_OUT) {
      // Only the verb is kept, and a recipient's address: other commands carry the login.
      const qsizetype blank = line.indexOf(' ');
      const QByteArray verb = (blank < 0 ? line : line.left(blank)).toUpper();
      if (verb == "QUIT") {
        c->saidGoodbye = true;
        continue;
      }
      c->command = verb;
      if (c->command == "RCPT") {
        const qsizetype open = line.indexOf('<');
        const qsizetype close = line.indexOf('>', open + 1);
        c->recipient = open >= 0 && close > open ? line.mid(open + 1, close - open - 1) : line.mid(blank + 1);
      }
      c->reply.clear();
      c->replyEnded = true;
      continue;
    }
    if (c->replyEnded) c->reply.clear();
    c->reply << line;
    // "250-..." goes on, "250 ..." (or a bare code) ends the reply.
    c->replyEnded = line.size() < 4 || line.at(3) != '-';
  }
  return 0;
}

// The server's reason as the learner reads it, after a sentence of ours.
QString saying(const QString& reason) {
  return reason.isEmpty() ? QString() : QStringLiteral("  The server said: \"%1\"").arg(reason);
}

QString failureText(CURLcode code, long reply, const SmtpSettings& s, const Conversation& c) {
  const QString server = QStringLiteral("%1:%2").arg(s.server).arg(s.port);
  const QString said = c.reason();
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return QStringLiteral("The mail server %1 is not known.").arg(s.server);
    case CURLE_COULDNT_CONNECT:
      return QStringLiteral("The mail server %1 could not be reached.").arg(server);
    case CURLE_OPERATION_TIMEDOUT:
      return QStringLiteral("The mail server %1 did not answer in time.").arg(server);
    case CURLE_LOGIN_DENIED:
      return QStringLiteral("The mail server %1 refused the login of %2.").arg(server, s.user) + saying(said);
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
      // The library's words name certificates and handshakes: what the teacher checks is the server.
      return QStringLiteral("No secure connection could be made to the mail server %1: check its name and port in the mail settings.").arg(server);
    default:
      break;
  }
  // A command the server answered with a refusal: what it refused, in its own words too.
  if (reply >= 400 && !c.reply.isEmpty()) {
    if (c.command == "RCPT")
      return QStringLiteral("The mail server %1 refused the address %2.").arg(server, QString::fromUtf8(c.recipient)) + saying(said);
    if (c.command == "MAIL") return QStringLiteral("The mail server %1 refused the sender's address.").arg(server) + saying(said);
    return QStringLiteral("The mail server %1 refused the mail.").arg(server) + saying(said);
  }
  return QStringLiteral("The mail could not be sent through the mail server %1.").arg(server);
}

// libcurl waits for some answers inside its own loop, checking its progress once a second: a
// cancelled send ends there too.
int checkCancel(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* cancel = static_cast<const SendCancel*>(userData);
  return cancel && cancel->cancelled() ? 1 : 0;
}

// The send through a multi handle of its own, so that a cancel from another thread wakes its wait
// for the server at once instead of at the next check a second later.  The connection stays in
// the multi handle until the caller has cut it off.
CURLcode perform(CURLM* multi, CURL* curl, SendCancel* cancel) {
  if (cancel && !cancel->setWake([multi] { curl_multi_wakeup(multi); })) return CURLE_ABORTED_BY_CALLBACK;
  CURLcode code = CURLE_OK;
  if (curl_multi_add_handle(multi, curl) != CURLM_OK) {
    code = CURLE_FAILED_INIT;
  } else {
    for (;;) {
      int running = 0;
      if (curl_multi_perform(multi, &running) != CURLM_OK) {
        code = CURLE_SEND_ERROR;
        break;
      }
      int queued = 0;
      bool done = false;
      while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        code = message->data.result;
        done = true;
      }
      if (done || running == 0) break;
      if (cancel && cancel->cancelled()) {
        code = CURLE_ABORTED_BY_CALLBACK;
        break;
      }
      // libcurl's own time-outs wake it sooner when they are nearer.
      if (curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
        code = CURLE_RECV_ERROR;
        break;
      }
    }
  }
  if (cancel) cancel->setWake({});
  return code;
}

// Closes the multi handle, and with it the connection, where libcurl says QUIT; a watch cuts the
// connection off when the deadline comes or the send is stopped before the server answered.
void goodbye(CURLM* multi, Connection& connection, std::chrono::steady_clock::time_point deadline, SendCancel* cancel) {
  std::mutex lock;
  std::condition_variable changed;
  bool closed = false;
  bool stopped = false;
  // The wake runs under the cancel's own lock: it only notes the stop, never asks the cancel.
  if (cancel && !cancel->setWake([&] {
        const std::lock_guard guard(lock);
        stopped = true;
        changed.notify_all();
      }))
    stopped = true;
  std::thread watch([&] {
    std::unique_lock guard(lock);
    changed.wait_until(guard, deadline, [&] { return closed || stopped; });
    if (!closed) cutOff(connection);
  });
  curl_multi_cleanup(multi);
  {
    const std::lock_guard guard(lock);
    closed = true;
  }
  changed.notify_all();
  watch.join();
  if (cancel) cancel->setWake({});
}

}  // namespace
}  // namespace lexo::mail

using namespace lexo::mail;

extern "C" Q_DECL_EXPORT void lexoSendMail(const SmtpSettings& settings, const SmtpEnvelope& envelope, SendResult& result) {
  static std::once_flag global;
  std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  CURL* curl = curl_easy_init();
  if (!curl) {
    result.error = QStringLiteral("The mail transport could not be set up.");
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::max(1, settings.totalTimeoutSeconds));
  const QByteArray& url = envelope.url;
  const QByteArray& from = envelope.from;
  curl_slist* recipients = nullptr;
  for (const QByteArray& to : envelope.recipients) recipients = curl_slist_append(recipients, to.constData());
  Upload upload{envelope.data};
  const QByteArray user = settings.user.toUtf8();
  const QByteArray password = settings.password.toUtf8();

  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // The time-out holds for the whole send, the goodbye included; no single wait for the server's
  // answer may take longer either.
  const qint64 limitMs = qint64(std::max(1, settings.totalTimeoutSeconds)) * 1000;
  Connection connection;
  curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, noteSocket);
  curl_easy_setopt(curl, CURLOPT_SOCKOPTDATA, &connection);
  curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, closeSocket);
  curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, &connection);
  // The server's replies in its own words, for a failure's text.
  Conversation conversation;
  curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, noteConversation);
  curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &conversation);
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(std::min(settings.connectTimeoutSeconds, settings.totalTimeoutSeconds)));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(limitMs));
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(std::max(1, settings.totalTimeoutSeconds)));
  curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
  if (!settings.user.isEmpty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
  }
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, readPart);
  curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  if (settings.cancel) {
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, settings.cancel.get());
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  }

  CURLM* multi = curl_multi_init();
  const CURLcode code = multi ? perform(multi, curl, settings.cancel.get()) : CURLE_OUT_OF_MEMORY;
  long reply = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
  result.serverReply = int(reply);
  result.serverSaid = conversation.said();
  result.serverReason = conversation.reason();
  if (code == CURLE_OK) {
    result.sent = true;
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    result.cancelled = true;
    result.error = QStringLiteral("The mail to %1:%2 was not sent: the send was stopped.").arg(settings.server).arg(settings.port);
  } else {
    result.error = failureText(code, reply, settings, conversation);
    if (reply >= 400 && conversation.command == "RCPT") result.refusedRecipient = QString::fromUtf8(conversation.recipient);
  }
  if (multi) {
    curl_multi_remove_handle(multi, curl);
    // A mail the server took is ended with QUIT, which libcurl says as it closes the connection
    // and then waits for the answer as long as for any other: the wait gets what is left of the
    // time-out.  After a failure or a stop the connection is cut at once.
    if (result.sent) {
      goodbye(multi, connection, deadline, settings.cancel.get());
    } else {
      cutOff(connection);
      curl_multi_cleanup(multi);
    }
  } else {
    cutOff(connection);
  }
  curl_slist_free_all(recipients);
  curl_easy_cleanup(curl);
}
