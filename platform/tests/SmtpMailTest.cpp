// Mail over SMTP against a real server on loopback: what arrives is what was sent (envelope,
// headers, the text part and the attachment byte for byte), no header can be injected, and each
// failure is told as such.
#include "mail/TestMailServer.h"
#include "platform/mail/SmtpSender.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace lexo;
using namespace lexo::mail;
using lexo::test::TestMailServer;

namespace {

QByteArray pdfLikeBytes() {
  static const char head[] = "%PDF-1.4\r\n.\r\n..\n\0\x01\xff\xfe binary";
  QByteArray bytes(head, sizeof head - 1);  // the NUL inside counts, the closing one does not
  for (int i = 0; i < 5000; ++i) bytes += char(i * 7 % 256);
  bytes += "\r\n.\r\n%%EOF";
  return bytes;
}

Message noteMail(const QString& fromName = QStringLiteral("Anna Muster")) {
  Message m;
  m.from = {fromName, QStringLiteral("anna@school.example.org")};
  m.to = {{QStringLiteral("Teacher"), QStringLiteral("teacher@school.example.org")}};
  m.subject = QStringLiteral("Student Data");
  m.text = QStringLiteral("Hallo, hier meine Übung.\n.a line with a dot\nlast line  ");
  m.attachments = {{QStringLiteral("S12S4711.pdf"), contentTypeForFile(QStringLiteral("S12S4711.pdf")), pdfLikeBytes()}};
  m.messageIdDomain = QStringLiteral("school.example.org");
  return m;
}

SmtpSettings loopback(int port) {
  SmtpSettings s;
  s.server = QStringLiteral("127.0.0.1");
  s.port = port;
  s.domain = QStringLiteral("school.example.org");
  s.connectTimeoutSeconds = 5;
  s.totalTimeoutSeconds = 20;
  return s;
}

TEST(SmtpMail, ArrivesWithItsEnvelopeHeadersTextAndTheAttachmentByteEqual) {
  TestMailServer server(TestMailServer::Kind::Real);
  ASSERT_TRUE(server.started());
  const Message m = noteMail();
  const SendResult result = sendMail(loopback(server.port()), m);
  ASSERT_TRUE(result.sent) << result.error.toStdString();

  const auto mails = server.received();
  ASSERT_EQ(mails.size(), 1);
  const auto& got = mails.first();
  EXPECT_EQ(got.from, QStringLiteral("anna@school.example.org"));
  EXPECT_EQ(got.rcpt, QStringList{QStringLiteral("teacher@school.example.org")});
  EXPECT_EQ(got.header("from"), QByteArray("Anna Muster <anna@school.example.org>"));
  EXPECT_EQ(got.header("to"), QByteArray("Teacher <teacher@school.example.org>"));
  EXPECT_EQ(got.header("subject"), QByteArray("Student Data"));
  EXPECT_TRUE(got.header("content-type").startsWith("multipart/mixed"));
  ASSERT_EQ(got.parts.size(), 2);
  EXPECT_EQ(got.parts[0].header("content-type"), QByteArray("text/plain; charset=UTF-8"));
  EXPECT_EQ(QString::fromUtf8(got.parts[0].decoded).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), m.text);
  EXPECT_TRUE(got.parts[1].header("content-type").startsWith("application/pdf"));
  EXPECT_TRUE(got.parts[1].header("content-disposition").contains("filename=\"S12S4711.pdf\""));
  EXPECT_EQ(got.parts[1].decoded, pdfLikeBytes());
}

TEST(SmtpMail, HeaderValuesCannotInjectHeadersAndNonAsciiNamesAreEncoded) {
  TestMailServer server(TestMailServer::Kind::Real);
  ASSERT_TRUE(server.started());
  Message m = noteMail(QStringLiteral("Eve\r\nBcc: victim@example.org"));
  m.subject = QStringLiteral("Hi\nX-Injected: yes");
  m.to.first().name = QStringLiteral("Jürgen Größ");
  ASSERT_TRUE(sendMail(loopback(server.port()), m).sent);
  const auto mails = server.received();
  ASSERT_EQ(mails.size(), 1);
  const auto& got = mails.first();
  EXPECT_EQ(got.headerCount("bcc"), 0);
  EXPECT_EQ(got.headerCount("x-injected"), 0);
  EXPECT_EQ(got.headerCount("from"), 1);
  EXPECT_EQ(got.header("from"), QByteArray("Eve  Bcc: victim@example.org <anna@school.example.org>").replace("Eve  Bcc: victim@example.org", "\"Eve  Bcc: victim@example.org\""));
  EXPECT_EQ(got.header("subject"), QByteArray("Hi X-Injected: yes"));
  EXPECT_EQ(got.rcpt, QStringList{QStringLiteral("teacher@school.example.org")});
  EXPECT_TRUE(got.header("to").startsWith("=?UTF-8?B?")) << got.header("to").toStdString();
  EXPECT_TRUE(encodedHeaderText(QStringLiteral("Jürgen Größ")).contains(QByteArray("Jürgen Größ").toBase64()));
}

TEST(SmtpMail, LogsInOnlyWhenAUserIsSet) {
  TestMailServer server(TestMailServer::Kind::Scripted, {QStringLiteral("--auth"), QStringLiteral("teacher:secret")});
  ASSERT_TRUE(server.started());
  SmtpSettings s = loopback(server.port());
  s.user = QStringLiteral("teacher");
  s.password = QStringLiteral("secret");
  const SendResult result = sendMail(s, noteMail());
  ASSERT_TRUE(result.sent) << result.error.toStdString();
  ASSERT_EQ(server.received().size(), 1);
  EXPECT_EQ(server.received().first().loggedInAs, QStringLiteral("teacher"));

  TestMailServer open(TestMailServer::Kind::Real);
  ASSERT_TRUE(open.started());
  EXPECT_TRUE(sendMail(loopback(open.port()), noteMail()).sent) << "no user: no login asked for";
}

// Each failure says what the server refused, with the server's own reason where it gave one, in
// its words: the protocol's reply codes stay in the result, out of the text a reader is shown.
TEST(SmtpMail, EachFailureIsToldAndNothingArrives) {
  struct Case {
    const char* what;
    TestMailServer::Kind kind;
    QStringList options;
    QString user, password;
    QStringList errorParts;
    QString refusedRecipient;
  };
  const Case cases[] = {
      {"closed port", TestMailServer::Kind::Scripted, {}, {}, {}, {"could not be reached"}, {}},
      {"refused login", TestMailServer::Kind::Scripted, {"--auth", "teacher:secret"}, "teacher", "wrong",
       {"refused the login of teacher", "\"Authentication credentials invalid\""}, {}},
      {"refused recipient", TestMailServer::Kind::Scripted, {"--reject-rcpt"}, {}, {},
       {"refused the address teacher@school.example.org.", "\"No such user here\""}, "teacher@school.example.org"},
      {"silent server", TestMailServer::Kind::Scripted, {"--silent"}, {}, {}, {"did not answer in time"}, {}},
  };
  for (const auto& c : cases) {
    const bool closed = QByteArray(c.what) == "closed port";
    TestMailServer server(c.kind, c.options);
    ASSERT_TRUE(server.started()) << c.what;
    SmtpSettings s = loopback(closed ? TestMailServer::closedPort() : server.port());
    s.user = c.user;
    s.password = c.password;
    s.totalTimeoutSeconds = 2;
    const SendResult result = sendMail(s, noteMail());
    EXPECT_FALSE(result.sent) << c.what;
    for (const QString& part : c.errorParts) EXPECT_TRUE(result.error.contains(part)) << c.what << ": " << result.error.toStdString();
    EXPECT_FALSE(result.error.contains(QLatin1String("failed:"))) << c.what << ": not libcurl's words: " << result.error.toStdString();
    static const QRegularExpression replyCode(QStringLiteral("said: \"[0-9]|\\b[245]\\.[0-9]{1,3}\\.[0-9]{1,3} "));
    EXPECT_FALSE(result.error.contains(replyCode)) << c.what << ": a protocol reply code: " << result.error.toStdString();
    EXPECT_EQ(result.refusedRecipient, c.refusedRecipient) << c.what;
    EXPECT_TRUE(server.received().isEmpty()) << c.what;
  }
  SmtpSettings none;
  EXPECT_FALSE(sendMail(none, noteMail()).sent) << "no server set";
  Message nobody = noteMail();
  nobody.to.clear();
  EXPECT_FALSE(sendMail(loopback(TestMailServer::closedPort()), nobody).sent) << "no recipient";
}

// A mail the server took ends with QUIT, from both servers; a server that never answers the
// QUIT still has the mail, and the send hangs up on it when its time-out (the send's own setting,
// small here) runs out instead of waiting for the server.
TEST(SmtpMail, ASentMailEndsWithQuitWithinTheTimeOut) {
  struct Case {
    const char* what;
    TestMailServer::Kind kind;
    QStringList options;
    bool hungUpOn;
  };
  const Case cases[] = {
      {"real server", TestMailServer::Kind::Real, {}, false},
      {"scripted server", TestMailServer::Kind::Scripted, {}, false},
      {"no answer to the QUIT", TestMailServer::Kind::Scripted, {"--silent-at-quit"}, true},
  };
  for (const Case& c : cases) {
    TestMailServer server(c.kind, c.options);
    ASSERT_TRUE(server.started()) << c.what;
    SmtpSettings s = loopback(server.port());
    s.totalTimeoutSeconds = 1;
    const SendResult result = sendMail(s, noteMail());
    EXPECT_TRUE(result.sent) << c.what << ": " << result.error.toStdString();
    EXPECT_EQ(server.received().size(), 1) << c.what;
    EXPECT_EQ(server.quits(), 1) << c.what;
    if (c.hungUpOn) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return server.hangUps() == 1; })) << c.what << ": the goodbye was cut off";
    }
  }
}

// A send stopped from another thread while the server keeps silent (before its greeting, or
// after the message): it ends at once, told as stopped and not as sent; a send stopped before it
// began never reaches the server.
TEST(SmtpMail, AStoppedSendEndsAtOnceAndIsNotSent) {
  struct Case {
    const char* what;
    const char* option;
    bool stopFirst;
  };
  const Case cases[] = {
      {"silent from the start", "--silent", false},
      {"silent after the message", "--silent-after-data", false},
      {"stopped before it began", "--silent-after-data", true},
  };
  for (const Case& c : cases) {
    TestMailServer server(TestMailServer::Kind::Scripted, {QLatin1String(c.option)});
    ASSERT_TRUE(server.started()) << c.what;
    SmtpSettings s = loopback(server.port());
    s.cancel = std::make_shared<SendCancel>();
    if (c.stopFirst) s.cancel->cancel();
    QElapsedTimer took;
    took.start();
    std::thread stopper([&] {
      if (c.stopFirst) return;
      // Stopped once the server has fallen silent on it (the send waits on the server then).
      while (server.silences() == 0 && took.elapsed() < 10000) std::this_thread::yield();
      s.cancel->cancel();
    });
    const SendResult result = sendMail(s, noteMail());
    stopper.join();
    EXPECT_FALSE(result.sent) << c.what;
    // Stopped, not ended by the time-out of the send (which tells no stop).
    EXPECT_TRUE(result.cancelled) << c.what;
    EXPECT_TRUE(result.error.contains(QLatin1String("was not sent"))) << c.what << ": " << result.error.toStdString();
    EXPECT_TRUE(server.received().isEmpty()) << c.what;
  }
}

}  // namespace
