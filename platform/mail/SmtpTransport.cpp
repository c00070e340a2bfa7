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

  const CURLcode code = curl_easy_perform(curl);
  long reply = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
  result.serverReply = int(reply);
  if (code == CURLE_OK) {
    result.sent = true;
  } else {
    result.error = failureText(code, reply, settings, errorBuffer);
  }
  // libcurl says goodbye when the handle is cleaned up and waits for the answer as long as for
  // any other, after the send's own time-out: the connection is cut first.  The server has
  // answered for the mail by now, so nothing is lost with the goodbye.
  cutOff(socket);
  curl_slist_free_all(recipients);
  curl_easy_cleanup(curl);
}
