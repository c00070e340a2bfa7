/*
 * Runs a Python mail server as a child process and reads back what it left in a temporary
 * directory. The constructor blocks until the child has printed its port; from then on the two
 * share just that directory, where numbered .json and .eml pairs hold the mails and .log files
 * hold a line for each event. The queries open those files afresh, so an answer shows the state at
 * the moment of the call. received() rebuilds envelope, headers and decoded parts with the parsing
 * helpers at the top.
 */
#include "mail/TestMailServer.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lexo::test {
namespace {

// Folded lines are joined before the split, because a line that starts with a space or tab
// continues the one above it. Names are stored in lower case, which the look-ups rely on. A line
// without a colon, or with one in first place, is dropped.
QList<QPair<QByteArray, QByteArray>> parseHeaders(const QByteArray& block) {
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray unfolded = block;
  unfolded.replace("\r\n ", " ").replace("\r\n\t", " ");
  for (const QByteArray& line : unfolded.split('\n')) {
    const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
    const int colon = l.indexOf(':');
    if (colon <= 0) continue;
    headers << qMakePair(l.left(colon).trimmed().toLower(), l.mid(colon + 1).trimmed());
  }
  return headers;
}

// The first match wins when a name is repeated. An absent header gives an empty array, just as a
// header without a value does.
QByteArray findHeader(const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& name) {
  for (const auto& h : headers)
    if (h.first == name.toLower()) return h.second;
  return {};
}

// A soft line break (= before CR LF) vanishes, and =C3 becomes the single byte 0xC3. An equals
// sign with fewer than two characters after it is copied as it stands.
QByteArray decodeQuotedPrintable(const QByteArray& in) {
  QByteArray out;
  for (int i = 0; i < in.size(); ++i) {
    if (in.at(i) == '=' && i + 2 < in.size() && in.at(i + 1) == '\r' && in.at(i + 2) == '\n') {
      i += 2;
    } else if (in.at(i) == '=' && i + 2 < in.size()) {
      out += char(in.mid(i + 1, 2).toInt(nullptr, 16));
      i += 2;
    } else {
      out += in.at(i);
    }
  }
  return out;
}

}  // namespace

QByteArray MailPart::header(const QByteArray& name) const { return findHeader(headers, name); }
QByteArray ReceivedMail::header(const QByteArray& name) const { return findHeader(headers, name); }
int ReceivedMail::headerCount(const QByteArray& name) const {
  int n = 0;
  for (const auto& h : headers) n += h.first == name.toLower();
  return n;
}

TestMailServer::TestMailServer(Kind kind, const QStringList& options) {
  process_ = std::make_unique<QProcess>();
  QStringList args{QStringLiteral(LEXO_TEST_MAIL_SERVER), dir_.path(),
                   kind == Kind::Real ? QStringLiteral("real") : QStringLiteral("scripted")};
  args << options;
  // The system's interpreter, which has the packaged aiosmtpd (a user's own python may not).
  const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                             : QStringLiteral("python3");
  process_->start(python, args);
  if (!process_->waitForStarted(10000)) return;
  // The port line may arrive in pieces, so output is gathered up to the first newline. If no PORT
  // line comes, port_ stays 0 and started() answers false.
  QByteArray out;
  while (!out.contains('\n') && process_->waitForReadyRead(10000)) out += process_->readAllStandardOutput();
  if (out.startsWith("PORT ")) port_ = out.mid(5).trimmed().toInt();
}

// The child is ended and waited for here because dir_, which it writes into, is removed once this
// body is done.
TestMailServer::~TestMailServer() {
  if (process_->state() != QProcess::NotRunning) {
    process_->kill();
    process_->waitForFinished(5000);
  }
}

// A log that is not there yet counts as no event, so the answer before the first QUIT is 0.
int TestMailServer::quits() const {
  QFile log(dir_.filePath(QStringLiteral("quit.log")));
  if (!log.open(QIODevice::ReadOnly)) return 0;
  return int(log.readAll().count('\n'));
}

int TestMailServer::hangUps() const {
  QFile log(dir_.filePath(QStringLiteral("hangup.log")));
  if (!log.open(QIODevice::ReadOnly)) return 0;
  return int(log.readAll().count('\n'));
}

int TestMailServer::silences() const {
  QFile log(dir_.filePath(QStringLiteral("silent.log")));
  if (!log.open(QIODevice::ReadOnly)) return 0;
  return int(log.readAll().count('\n'));
}

QList<ReceivedMail> TestMailServer::received() const {
  QList<ReceivedMail> mails;
  // Mails are numbered from 1 without gaps: the first number that lacks its .json or .eml ends the
  // list.
  for (int n = 1;; ++n) {
    QFile json(dir_.filePath(QStringLiteral("%1.json").arg(n)));
    QFile eml(dir_.filePath(QStringLiteral("%1.eml").arg(n)));
    if (!json.open(QIODevice::ReadOnly) || !eml.open(QIODevice::ReadOnly)) break;
    ReceivedMail mail;
    const QJsonObject envelope = QJsonDocument::fromJson(json.readAll()).object();
    mail.from = envelope.value(QStringLiteral("from")).toString();
    for (const auto& r : envelope.value(QStringLiteral("rcpt")).toArray()) mail.rcpt << r.toString();
    mail.loggedInAs = envelope.value(QStringLiteral("auth")).toString();
    mail.data = eml.readAll();
    const int end = mail.data.indexOf("\r\n\r\n");
    mail.headers = parseHeaders(mail.data.left(end));
    const QByteArray type = mail.header("content-type");
    // Parts are looked for only when the boundary is quoted; the 10 is the length of boundary="
    // itself. boundary="abc" gives the separator line --abc.
    const int b = type.indexOf("boundary=\"");
    if (b >= 0) {
      const QByteArray boundary = "--" + type.mid(b + 10, type.indexOf('"', b + 10) - b - 10);
      const QList<QByteArray> chunks = mail.data.mid(end + 4).split('\n');
      // Re-split on boundary lines.
      QList<QByteArray> bodies;
      QByteArray current;
      bool inPart = false;
      // Text before the first boundary and after the closing one (with "--" at its end) belongs to
      // no part, so inPart keeps it out.
      for (const QByteArray& line : chunks) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        if (l == boundary || l == boundary + "--") {
          if (inPart) bodies << current;
          current.clear();
          inPart = l == boundary;
          continue;
        }
        if (inPart) current += line + "\n";
      }
      for (const QByteArray& body : bodies) {
        MailPart part;
        const int split = body.indexOf("\r\n\r\n");
        part.headers = parseHeaders(body.left(split));
        QByteArray content = body.mid(split + 4);
        // In MIME the line break before a boundary belongs to the boundary, so it is taken off
        // before decoding.
        if (content.endsWith("\r\n")) content.chop(2);
        const QByteArray encoding = part.header("content-transfer-encoding").toLower();
        if (encoding == "base64")
          part.decoded = QByteArray::fromBase64(content);
        else if (encoding == "quoted-printable")
          part.decoded = decodeQuotedPrintable(content);
        else
          part.decoded = content;
        mail.parts << part;
      }
    }
    mails << mail;
  }
  return mails;
}

int TestMailServer::closedPort() {
  // A port the system just handed out and that is closed again nothing listens on.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port asks the system to pick a free one at bind; getsockname then fills in the
  // choice, in network byte order.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

}  // namespace lexo::test
