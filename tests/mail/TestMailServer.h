// A mail server on loopback that a test starts: aiosmtpd ("real") or a small scripted server
// that asks for a login, refuses recipients or never answers.  Every mail it takes is kept, and
// ReceivedMail takes it apart into headers and decoded MIME parts to compare byte by byte.
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace lexo::test {

struct MailPart {
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray decoded;  // the body after its transfer encoding is undone
  QByteArray header(const QByteArray& name) const;
};

struct ReceivedMail {
  QString from;         // envelope sender
  QStringList rcpt;     // envelope recipients
  QString loggedInAs;   // the user the scripted server accepted, empty without login
  QByteArray data;      // as sent
  QList<QPair<QByteArray, QByteArray>> headers;  // the message's own (unfolded)
  QList<MailPart> parts;                         // of a multipart message
  QByteArray header(const QByteArray& name) const;
  int headerCount(const QByteArray& name) const;
};

class TestMailServer {
 public:
  enum class Kind { Real, Scripted };
  // Options of the scripted server: "--auth", "user:pass", "--reject-rcpt", "--silent",
  // "--silent-after-data" (no answer once the message is sent), "--silent-at-quit".
  explicit TestMailServer(Kind kind, const QStringList& options = {});
  ~TestMailServer();
  bool started() const { return port_ > 0; }
  int port() const { return port_; }
  QList<ReceivedMail> received() const;
  // How many times a client said QUIT.
  int quits() const;
  // How many times the scripted server fell silent ("--silent" once connected,
  // "--silent-after-data" once it has the message): a test waits for this, not for a time.
  int silences() const;
  // How many clients hung up on the scripted server's unanswered QUIT ("--silent-at-quit").
  int hangUps() const;

  // A loopback port nothing listens on.
  static int closedPort();

 private:
  QTemporaryDir dir_;
  std::unique_ptr<QProcess> process_;
  int port_ = 0;
};

}  // namespace lexo::test
