// The SMTP transport over libcurl, in a module of its own: loaded with the first mail, so the
// program starts without libcurl and the libraries behind it.
#include "platform/mail/SmtpSender.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>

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
// the goodbye to a server that stopped answering would wait its own time-out again.
int noteSocket(void* userData, curl_socket_t socket, curlsocktype) {
  *static_cast<curl_socket_t*>(userData) = socket;
  return CURL_SOCKOPT_OK;
}

// Once libcurl closed it the number may belong to another file of the program: forgotten.
int closeSocket(void* userData, curl_socket_t socket) {
  auto* noted = static_cast<curl_socket_t*>(userData);
  if (*noted == socket) *noted = CURL_SOCKET_BAD;
#ifdef Q_OS_WIN
  return ::closesocket(socket);
#else
  return ::close(socket);
#endif
}

void cutOff(curl_socket_t socket) {
  if (socket == CURL_SOCKET_BAD) return;
#ifdef Q_OS_WIN
  ::shutdown(socket, SD_BOTH);
#else
  ::shutdown(socket, SHUT_RDWR);
#endif
}

QString failureText(CURLcode code, long reply, const SmtpSettings& s, const char* detail) {
  const QString server = QStringLiteral("%1:%2").arg(s.server).arg(s.port);
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return QStringLiteral("The mail server %1 is not known.").arg(s.server);
    case CURLE_COULDNT_CONNECT:
      return QStringLiteral("The mail server %1 could not be reached.").arg(server);
    case CURLE_OPERATION_TIMEDOUT:
      return QStringLiteral("The mail server %1 did not answer in time.").arg(server);
    case CURLE_LOGIN_DENIED:
      return QStringLiteral("The mail server %1 refused the login of %2 (reply %3).").arg(server, s.user).arg(reply);
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
      return QStringLiteral("The secure connection to the mail server %1 failed: %2").arg(server, QString::fromUtf8(detail));
    default:
      break;
  }
  if (reply >= 500 && reply < 600 && code == CURLE_SEND_ERROR)
    return QStringLiteral("The mail server %1 refused the mail (reply %2): %3").arg(server).arg(reply).arg(QString::fromUtf8(detail));
  QString text = QStringLiteral("The mail could not be sent through %1: %2").arg(server, QString::fromUtf8(*detail ? detail : curl_easy_strerror(code)));
  if (reply > 0) text += QStringLiteral(" (reply %1)").arg(reply);
  return text;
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
  char errorBuffer[CURL_ERROR_SIZE] = {};
  const QByteArray& url = envelope.url;
  const QByteArray& from = envelope.from;
  curl_slist* recipients = nullptr;
  for (const QByteArray& to : envelope.recipients) recipients = curl_slist_append(recipients, to.constData());
  Upload upload{envelope.data};
  const QByteArray user = settings.user.toUtf8();
  const QByteArray password = settings.password.toUtf8();

  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // The time-out holds for the whole send, the goodbye included; no single wait for the server's
  // answer may take longer either.
  const qint64 limitMs = qint64(std::max(1, settings.totalTimeoutSeconds)) * 1000;
  curl_socket_t socket = CURL_SOCKET_BAD;
  curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, noteSocket);
  curl_easy_setopt(curl, CURLOPT_SOCKOPTDATA, &socket);
  curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, closeSocket);
  curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, &socket);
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
  if (code == CURLE_OK) {
    result.sent = true;
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    result.cancelled = true;
    result.error = QStringLiteral("The mail to %1:%2 was not sent: the send was stopped.").arg(settings.server).arg(settings.port);
  } else {
    result.error = failureText(code, reply, settings, errorBuffer);
  }
  // libcurl says goodbye when the connection is closed and waits for the answer as long as for
  // any other, after the send's own time-out: the connection is cut first.  The server has
  // answered for the mail by now (or the send was stopped), so nothing is lost with the goodbye.
  cutOff(socket);
  if (multi) {
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
  }
  curl_slist_free_all(recipients);
  curl_easy_cleanup(curl);
}
