// Mailing an own note to the teacher against a real mail server on loopback: the list's mail
// text goes with the note, the PDF arrives byte-equal as application/pdf, and the note is marked
// mailed only once the server took it; each failure is shown through the mail error history and
// leaves the note unmarked; the note mailed is the one the list handed over, whatever the shared
// globals say.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "grammar/GrammarProcedures.h"
#include "grammar/Mailbox.h"
#include "grammar/NoteRules.h"
#include "mail/TestMailServer.h"
#include "platform/mail/MailErrors.h"
#include "platform/paths/DataPaths.h"
#include "platform/process/ProgramEnd.h"
#include "platform/window/Procedures.h"
#include "tools/demo/DemoTree.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

using namespace lexo;
using namespace lexo::dictionary;
using lexo::test::child;
using lexo::test::click;
using lexo::test::TestMailServer;

using lexo::test::pdfText;
namespace {

class NoteMailing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, ctx, test::SessionStage::LanguagesChosen));
    grammar::registerGrammarProcedures();
    GLO.F_StudentNotes = studentNotesFileName(GLO.UserID, GLO.LanguageHome, GLO.LanguageLearn);
    SMTP.FromHeaderName = "Anna Demo";
    GLO.UserName = "Anna Demo";
    SMTP.FromHeaderAddress = "anna.demo@example.org";
    SMTP.Server = "127.0.0.1";
    SMTP.User = "";
    SMTP.Password = "";
    GLO.MailTo = "teacher@lexo-school.example.org";
    mail::MailErrors::instance().setViewer([this](const QString& title, const QStringList& errors) {
      shownTitle = title;
      shownErrors = errors;
    });
  }
  void TearDown() override {
    mail::MailErrors::instance().setViewer({});
    test::endLearnerSession();
  }

  // The stored note of that number (its mail text and mark).
  std::pair<QString, int> stored(int number) {
    Context reader;
    auto& d = dict(reader);
    d.Relate.Lexo_Student_Notes.Open();
    d.VOTNS.NO = number;
    EXPECT_EQ(d.Access.Lexo_Student_Notes.fetch(d.VOTNS.NoKey), tables::Status::Ok);
    const std::pair<QString, int> result{d.VOTNS.MYMAILNOTE.str(), int(d.VOTNS.HAVEMAILED.toInt())};
    d.Relate.Lexo_Student_Notes.Close();
    return result;
  }

  // The note as the list hands it to the mailer: in the buffer with a typed mail text, selected,
  // the notes file open.
  void holdNote(int number, const QString& mailText) {
    auto& d = dict(ctx);
    d.Relate.Lexo_Student_Notes.Open();
    d.VOTNS.NO = number;
    ASSERT_EQ(d.Access.Lexo_Student_Notes.fetch(d.VOTNS.NoKey), tables::Status::Ok);
    d.VOTNS.MYMAILNOTE = mailText;
    grammar::selectedNote(ctx).number = number;
    grammar::selectedNote(ctx).pdfFileName = grammar::ownNotePdfFileName(number, GLO.UserID.str());
    ctx.GlobalRequest = ChangeRecord;
  }

  // Calls the mailer as the list does, and sends.
  void mailNote(int number, const QString& mailText) {
    auto& d = dict(ctx);
    ASSERT_NO_FATAL_FAILURE(holdNote(number, mailText));
    test::callAndDrive(ctx, QStringLiteral("Mailbox"), [](QWidget* w) { click(w, QStringLiteral("OKBUTTON")); });
    d.Relate.Lexo_Student_Notes.Close();
  }

  // The tag of the message table's entry of a key text; empty when there is none.
  QString messageTag(const QString& key) {
    Context reader;
    auto& d = dict(reader);
    d.Relate.MultiMessage.Open();
    d.SAYIT.MessageGetter = key;
    const QString tag = d.Access.MultiMessage.fetch(d.SAYIT.MESSAGEKEY) == tables::Status::Ok ? d.SAYIT.MESSAGEFROM.str() : QString();
    d.Relate.MultiMessage.Close();
    return tag;
  }

  QString pdfOf(int number) { return paths::resolve(grammar::ownNotePdfFileName(number, GLO.UserID.str())).localPath; }

  test::DataTree tree;
  Context ctx;
  QString shownTitle;
  QStringList shownErrors;
};

TEST_F(NoteMailing, FromTheListTheTypedTextAndThePdfArriveAndTheNoteIsMarked) {
  TestMailServer server(TestMailServer::Kind::Real);
  ASSERT_TRUE(server.started());
  SMTP.Port = std::int16_t(server.port());

  test::Drive drive;
  drive.ready = [](QWidget* w) { return child<QTableView>(w, QStringLiteral("Browse:1"))->model()->rowCount() == 2; };
  drive.closeAfter = true;
  test::callAndDrive(ctx, QStringLiteral("My_Own_Notes"), [&](QWidget* w) {
    auto* list = child<QTableView>(w, QStringLiteral("Browse:1"));
    test::clickRow(list, 1);  // note 2, copied from a topic, not mailed yet
    EXPECT_FALSE(child<QLabel>(w, QStringLiteral("MAILED"))->isVisible());
    test::typeInto(w, QStringLiteral("VOTNS:MyMailNote"), QStringLiteral("Bitte lesen Sie meine Notiz."));
    // The teacher-notes window on another context rewrites the shared globals meanwhile.
    GLO.NoteNumber = 1;
    GLO.PDF_FileName = grammar::ownNotePdfFileName(1, GLO.UserID.str());
    test::whenShown(QStringLiteral("Mailbox"), [](QWidget* box) {
      EXPECT_EQ(child<QLabel>(box, QStringLiteral("GLO:Message1"))->text(), QStringLiteral("Mail this Document?"));
      const auto* hint = box->findChild<QLabel*>(QStringLiteral("Hint"));
      EXPECT_TRUE(!hint || !hint->isVisible()) << "the learner has an address";
      click(box, QStringLiteral("OKBUTTON"));
    });
    click(w, QStringLiteral("BMAILTO"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("GLO:Message1"))->text(), QStringLiteral("Mailing Document"));
    EXPECT_TRUE(child<QLabel>(w, QStringLiteral("MAILED"))->isVisible());
    EXPECT_TRUE(child<QCheckBox>(w, QStringLiteral("VOTNS:HaveMailed"))->isChecked());
  }, drive);

  const auto mails = server.received();
  ASSERT_EQ(mails.size(), 1);
  const auto& m = mails.first();
  EXPECT_EQ(m.from, QStringLiteral("anna.demo@example.org"));
  EXPECT_EQ(m.rcpt, QStringList{QStringLiteral("teacher@lexo-school.example.org")});
  EXPECT_EQ(m.header("from"), QByteArray("Anna Demo <anna.demo@example.org>"));
  EXPECT_EQ(m.header("to"), QByteArray("Teacher <teacher@lexo-school.example.org>"));
  EXPECT_EQ(m.header("subject"), QByteArray("Student Data"));
  ASSERT_EQ(m.parts.size(), 2);
  EXPECT_EQ(QString::fromUtf8(m.parts[0].decoded), QStringLiteral("Bitte lesen Sie meine Notiz."));
  EXPECT_TRUE(m.parts[1].header("content-type").startsWith("application/pdf"));
  EXPECT_TRUE(m.parts[1].header("content-disposition").contains("S2S7.pdf")) << "note 2, not the globals' note 1";
  QFile pdf(pdfOf(2));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_EQ(m.parts[1].decoded, pdf.readAll());
  EXPECT_FALSE(QFile::exists(pdfOf(1)));
  // The teacher sees whose note it is.
  const QString printed = pdfText(pdfOf(2));
  EXPECT_TRUE(printed.contains(QRegularExpression(QStringLiteral("Name:\\s+Anna Demo")))) << printed.toStdString();
  EXPECT_EQ(stored(2), std::make_pair(QStringLiteral("Bitte lesen Sie meine Notiz."), 1));
  EXPECT_TRUE(shownErrors.isEmpty());
}

// Korean is one of the languages taught: a note in Hangul is printed into its PDF and mailed with
// the Hangul as text a reader finds (not empty boxes, not lost), in fonts embedded as subsets, so
// the teacher's reader needs no font of its own.
TEST_F(NoteMailing, AKoreanNoteArrivesWithItsHangulAsTextInEmbeddedFonts) {
  TestMailServer server(TestMailServer::Kind::Real);
  ASSERT_TRUE(server.started());
  SMTP.Port = std::int16_t(server.port());
  const QString title = QStringLiteral("\ud55c\uad6d\uc5b4 \uc219\uc81c");           // Korean homework
  const QString body = QStringLiteral("\uc800\ub294 \ud559\uc0dd\uc785\ub2c8\ub2e4. Ich bin Sch\u00fcler.");  // mixed with Latin
  const QString mailText = QStringLiteral("\uc120\uc0dd\ub2d8, \uc81c \ub178\ud2b8\uc785\ub2c8\ub2e4.");
  {
    Context writer;
    auto& d = dict(writer);
    d.Relate.Lexo_Student_Notes.Open();
    d.VOTNS.NO = 2;
    ASSERT_EQ(d.Access.Lexo_Student_Notes.fetch(d.VOTNS.NoKey), tables::Status::Ok);
    d.VOTNS.HEADER = title;
    d.VOTNS.Memo = body;
    ASSERT_EQ(d.Access.Lexo_Student_Notes.update(), tables::Status::Ok);
    d.Relate.Lexo_Student_Notes.Close();
  }
  mailNote(2, mailText);
  ASSERT_TRUE(shownErrors.isEmpty()) << shownErrors.join(QLatin1Char('\n')).toStdString();
  const auto mails = server.received();
  ASSERT_EQ(mails.size(), 1);
  ASSERT_EQ(mails.first().parts.size(), 2);
  EXPECT_EQ(QString::fromUtf8(mails.first().parts[0].decoded), mailText);

  // The PDF as the teacher gets it, read back by a PDF reader.
  QTemporaryDir inbox;
  const QString arrived = inbox.filePath(QStringLiteral("S2S7.pdf"));
  {
    QFile file(arrived);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(mails.first().parts[1].decoded);
  }
  const QString printed = pdfText(arrived);
  for (const QString& hangul : {title, QStringLiteral("\uc800\ub294 \ud559\uc0dd\uc785\ub2c8\ub2e4."), QStringLiteral("Sch\u00fcler")})
    EXPECT_TRUE(printed.contains(hangul)) << hangul.toStdString() << " not in:\n" << printed.toStdString();
  // pdffonts: a header, a rule, then one line per font ending in "emb sub uni object ID".  The
  // writer names no subset with a tag, so its "sub" column says nothing; that the fonts are
  // subsets shows in the size: one weight of the Korean font alone is over 15 MB.
  const QStringList fonts = test::toolOutput(QStringLiteral("pdffonts"), {arrived}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
  ASSERT_FALSE(fonts.isEmpty());
  bool korean = false;
  for (const QString& font : fonts) {
    const QStringList columns = font.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GE(columns.size(), 6) << font.toStdString();
    EXPECT_EQ(columns.at(columns.size() - 5), QStringLiteral("yes")) << "embedded: " << font.toStdString();
    EXPECT_EQ(columns.at(columns.size() - 3), QStringLiteral("yes")) << "mapped to text: " << font.toStdString();
    korean = korean || font.contains(QLatin1String("KR"), Qt::CaseInsensitive) || font.contains(QLatin1String("CJK"));
  }
  EXPECT_TRUE(korean) << fonts.join(QLatin1Char('\n')).toStdString();
  EXPECT_LT(QFileInfo(arrived).size(), 1000000) << "the fonts embedded whole";
}

TEST_F(NoteMailing, AFailedSendIsShownAndLeavesTheNoteUnmarkedWithItsText) {
  struct Case {
    const char* what;
    QStringList options;
    const char* user;
    const char* password;
    bool closedPort;
    const char* errorPart;
  };
  const Case cases[] = {
      {"no server listening", {}, "", "", true, "could not be reached"},
      {"login refused", {"--auth", "teacher:secret"}, "teacher", "wrong", false, "refused the login"},
      {"recipient refused", {"--reject-rcpt"}, "", "", false,
       "refused the teacher's address teacher@lexo-school.example.org, so the note was not sent.  The server said: \"No such user here\""},
  };
  for (const Case& c : cases) {
    TestMailServer server(TestMailServer::Kind::Scripted, c.options);
    ASSERT_TRUE(server.started()) << c.what;
    SMTP.Port = std::int16_t(c.closedPort ? TestMailServer::closedPort() : server.port());
    SMTP.User = c.user;
    SMTP.Password = c.password;
    shownErrors.clear();
    const QString text = QStringLiteral("Text for %1").arg(QLatin1String(c.what));
    mailNote(2, text);
    EXPECT_EQ(shownTitle, QStringLiteral("Errors History")) << c.what;
    ASSERT_EQ(shownErrors.size(), 1) << c.what;
    EXPECT_TRUE(shownErrors.first().contains(QLatin1String(c.errorPart))) << c.what << ": " << shownErrors.first().toStdString();
    EXPECT_TRUE(mail::MailErrors::instance().history().isEmpty()) << c.what << ": cleared once shown";
    EXPECT_EQ(stored(2), std::make_pair(text, 0)) << c.what << ": the text is kept, the note not marked";
    EXPECT_EQ(GLO.Message1.clipped(), QStringLiteral("Document NOT Mailed")) << c.what;
    EXPECT_TRUE(server.received().isEmpty()) << c.what;
  }
}

// A server that stops answering: the send runs beside the window, which keeps showing
// "Mailing Document" and repainting, and the whole send (the goodbye included) is ended by the
// time-out (the window's own setting, small here) with the outcome told.
TEST_F(NoteMailing, ASilentServerNeitherFreezesTheWindowNorOutlastsTheTimeOut) {
  struct Case {
    const char* what;
    const char* option;
    bool sent;
  };
  const Case cases[] = {
      {"no answer to the message", "--silent-after-data", false},
      {"no answer to the goodbye", "--silent-at-quit", true},
  };
  const int limitSeconds = 2;
  grammar::Mailbox::setSendTimeLimit(limitSeconds);
  for (const Case& c : cases) {
    TestMailServer server(TestMailServer::Kind::Scripted, {QLatin1String(c.option)});
    ASSERT_TRUE(server.started()) << c.what;
    SMTP.Port = std::int16_t(server.port());
    shownErrors.clear();
    auto& d = dict(ctx);
    ASSERT_NO_FATAL_FAILURE(holdNote(2, QStringLiteral("Bitte lesen")));

    int ticksWhileSending = 0;
    QStringList statusSeen;
    bool busyShown = false;
    bool cutSeen = false;
    bool closedEarly = false;
    test::callAndDrive(ctx, QStringLiteral("Mailbox"), [&](QWidget* w) {
      QPointer<QLabel> status = child<QLabel>(w, QStringLiteral("GLO:Message1"));
      QPointer<QProgressBar> busy = child<QProgressBar>(w, QStringLiteral("Sending"));
      QTimer tick;
      QObject::connect(&tick, &QTimer::timeout, [&] {
        if (status && w->isVisible()) statusSeen << status->text();
        if (busy && busy->isVisible()) {
          busyShown = true;
          ++ticksWhileSending;
          // The bar and the buttons show whole: the window grew no scroll bar for the bar.
          for (QWidget* c : {static_cast<QWidget*>(busy.data()), child<QWidget>(w, QStringLiteral("BNO"))})
            if (c->visibleRegion().boundingRect() != c->rect()) cutSeen = true;
        }
      });
      tick.start(50);
      click(w, QStringLiteral("OKBUTTON"));
      // The click came back before the send's outcome: the window is still there, telling what it
      // does (a click that waited for the time-out would find the outcome told).
      EXPECT_EQ(status->text(), QStringLiteral("Mailing Document")) << c.what;
      // Closing it meanwhile is refused: the outcome is still to come.
      w->close();
      closedEarly = !w->isVisible();
      QPointer<QWidget> window = w;
      EXPECT_TRUE(QTest::qWaitFor([&] { return !window || !window->isVisible(); }, 20000)) << c.what;
    });
    d.Relate.Lexo_Student_Notes.Close();
    EXPECT_FALSE(closedEarly) << c.what;
    // The send waited on the silent server till its time-out, and the window's thread ran all the
    // while: a frozen window would see the bar once or never.
    EXPECT_GE(ticksWhileSending, 2) << c.what << ": the window's thread kept running";
    EXPECT_TRUE(statusSeen.contains(QStringLiteral("Mailing Document"))) << c.what;
    EXPECT_TRUE(busyShown) << c.what;
    EXPECT_FALSE(cutSeen) << c.what;
    EXPECT_EQ(stored(2).second, c.sent ? 1 : 0) << c.what;
    if (c.sent) {
      EXPECT_TRUE(shownErrors.isEmpty()) << c.what;
      EXPECT_EQ(server.received().size(), 1) << c.what;
      // The goodbye was cut off at the time-out, not waited out.
      EXPECT_TRUE(QTest::qWaitFor([&] { return server.hangUps() == 1; })) << c.what;
    } else {
      ASSERT_EQ(shownErrors.size(), 1) << c.what;
      EXPECT_TRUE(shownErrors.first().contains(QStringLiteral("did not answer in time"))) << shownErrors.first().toStdString();
      EXPECT_EQ(GLO.Message1.clipped(), QStringLiteral("Document NOT Mailed")) << c.what;
    }
  }
  grammar::Mailbox::setSendTimeLimit(0);
}

// A logout or shutdown (SIGTERM) while the note is on its way to a server that went silent: the
// learner's own close is still held, but the program's end stops the send, so the window closes
// at once instead of after the time-out and an OK on its error; the note stays unmarked with its
// mail text stored, and no error is put before a learner who is leaving.
TEST_F(NoteMailing, TheProgramsEndStopsASendTheServerLeftUnanswered) {
  const int limitSeconds = 10;
  grammar::Mailbox::setSendTimeLimit(limitSeconds);
  TestMailServer server(TestMailServer::Kind::Scripted, {QStringLiteral("--silent-after-data")});
  ASSERT_TRUE(server.started());
  SMTP.Port = std::int16_t(server.port());
  auto& d = dict(ctx);
  ASSERT_NO_FATAL_FAILURE(holdNote(2, QStringLiteral("Noch unterwegs")));

  EndOnRequest endOnRequest;
  bool heldForTheLearner = false;
  bool wasSending = false;
  qint64 closedAfter = -1;
  test::callAndDrive(ctx, QStringLiteral("Mailbox"), [&](QWidget* w) {
    click(w, QStringLiteral("OKBUTTON"));
    // Until the message has reached the server, which answers it no more.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.silences() > 0; }, 10000));
    w->close();
    heldForTheLearner = w->isVisible();
    QPointer<QWidget> window = w;
    wasSending = window && child<QProgressBar>(w, QStringLiteral("Sending"))->isVisible();
    QElapsedTimer ending;
    ending.start();
    ::raise(SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window || !window->isVisible(); }, limitSeconds * 2000));
    closedAfter = ending.elapsed();
  });
  d.Relate.Lexo_Student_Notes.Close();
  grammar::Mailbox::setSendTimeLimit(0);
  EXPECT_TRUE(heldForTheLearner);
  EXPECT_TRUE(wasSending);
  EXPECT_TRUE(programEnd::endRequested());
  EXPECT_LT(closedAfter, 3000) << "the end waited for the send's time-out";
  EXPECT_EQ(stored(2), std::make_pair(QStringLiteral("Noch unterwegs"), 0));
  EXPECT_TRUE(shownErrors.isEmpty());
  EXPECT_TRUE(mail::MailErrors::instance().history().isEmpty());
  EXPECT_EQ(GLO.Message1.clipped(), QStringLiteral("Document NOT Mailed"));
  EXPECT_TRUE(server.received().isEmpty());
}

TEST_F(NoteMailing, ANoteNoLongerThereIsNotMailedAndTheAnonymousLearnerIsHinted) {
  TestMailServer server(TestMailServer::Kind::Real);
  ASSERT_TRUE(server.started());
  SMTP.Port = std::int16_t(server.port());
  SMTP.FromHeaderName = "Anonymous Student";
  auto& d = dict(ctx);
  d.Relate.Lexo_Student_Notes.Open();
  d.VOTNS.NO = 2;
  ASSERT_EQ(d.Access.Lexo_Student_Notes.fetch(d.VOTNS.NoKey), tables::Status::Ok);
  grammar::selectedNote(ctx).number = 99;
  grammar::selectedNote(ctx).pdfFileName = grammar::ownNotePdfFileName(99, GLO.UserID.str());
  bool hinted = false;
  test::callAndDrive(ctx, QStringLiteral("Mailbox"), [&](QWidget* w) {
    hinted = child<QLabel>(w, QStringLiteral("Hint"))->isVisible();
    click(w, QStringLiteral("OKBUTTON"));
  });
  d.Relate.Lexo_Student_Notes.Close();
  EXPECT_TRUE(hinted);
  EXPECT_EQ(GLO.Message1.clipped(), QStringLiteral("Document NOT Mailed"));
  EXPECT_EQ(GLO.NotPrinted, 1);
  EXPECT_FALSE(QFile::exists(pdfOf(99))) << "no file for a note that is not there (it carried note 2's header)";
  EXPECT_TRUE(server.received().isEmpty());
  EXPECT_TRUE(shownErrors.isEmpty());
  EXPECT_EQ(stored(2).second, 0);
}

TEST_F(NoteMailing, APdfThatCannotBeReadIsToldAndNothingSent) {
  TestMailServer server(TestMailServer::Kind::Real);
  ASSERT_TRUE(server.started());
  SMTP.Port = std::int16_t(server.port());
  // A report that says it printed but left no file behind.
  test::ScopedStandIn report(QStringLiteral("Print_StudentMailNote"), [](Context&) {}, test::ScopedStandIn::NoWindow);
  mailNote(2, QStringLiteral("with a lost file"));
  ASSERT_EQ(shownErrors.size(), 1);
  EXPECT_TRUE(shownErrors.first().contains(QStringLiteral("S2S7.pdf could not be read"))) << shownErrors.first().toStdString();
  EXPECT_TRUE(server.received().isEmpty());
  EXPECT_EQ(stored(2), std::make_pair(QStringLiteral("with a lost file"), 0));
}

// A note's PDF name in the tree made a link out of it: the PDF is neither written there nor
// mailed, and "File Name Error" says why; what lies outside stays as it was.
TEST_F(NoteMailing, APdfNameLeadingOutOfTheTreeByALinkIsNeitherWrittenNorMailed) {
  TestMailServer server(TestMailServer::Kind::Real);
  ASSERT_TRUE(server.started());
  SMTP.Port = std::int16_t(server.port());
  QTemporaryDir outside;
  {
    QFile other(outside.path() + "/Other.pdf");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("another learner's file");
  }
  const QString pdf = pdfOf(2);  // named before the link is there
  const QString targets[] = {outside.path() + "/Other.pdf", outside.path() + "/New.pdf"};
  for (const QString& target : targets) {
    SCOPED_TRACE(target.toStdString());
    QFile::remove(pdf);
    QDir().mkpath(QFileInfo(pdf).absolutePath());
    ASSERT_TRUE(QFile::link(target, pdf));
    test::MessageBoxWatcher boxes;
    mailNote(2, QStringLiteral("through a link"));
    EXPECT_TRUE(boxes.sawId(msg::PathRefused));
    EXPECT_TRUE(server.received().isEmpty());
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"Other.pdf"});
    QFile other(outside.path() + "/Other.pdf");
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("another learner's file"));
    EXPECT_EQ(stored(2).second, 0);
  }
}

TEST_F(NoteMailing, RefusedWithNoOrEscapeNothingIsSentOrStored) {
  TestMailServer server(TestMailServer::Kind::Real);
  ASSERT_TRUE(server.started());
  SMTP.Port = std::int16_t(server.port());
  auto& d = dict(ctx);
  // Escape is the learner's "No" as well: the notes window shows the answer afterwards, not the
  // question still.
  const struct {
    const char* what;
    std::function<void(QWidget*)> answer;
  } refusals[] = {{"No", [](QWidget* w) { click(w, QStringLiteral("BNO")); }},
                  {"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }}};
  bool first = true;
  for (const auto& r : refusals) {
    ASSERT_NO_FATAL_FAILURE(holdNote(1, QStringLiteral("not to be kept")));
    GLO.Message1 = "";
    // The status texts the message table lacks are added for the translator, once the window is
    // done: its opening only reads them.
    QString tagWhileOpen = QStringLiteral("not read");
    test::callAndDrive(ctx, QStringLiteral("Mailbox"), [&](QWidget* w) {
      tagWhileOpen = messageTag(QStringLiteral("Mail this Document?"));
      r.answer(w);
    });
    if (first) {
      EXPECT_EQ(tagWhileOpen, QString());
    }
    first = false;
    for (const char* key : {"Mail this Document?", "Document NOT Mailed"})
      EXPECT_EQ(messageTag(QLatin1String(key)), QStringLiteral("StudentStory")) << key;
    EXPECT_EQ(GLO.Message1.clipped(), QStringLiteral("Document NOT Mailed")) << r.what;
    EXPECT_EQ(d.VOTNS.HAVEMAILED.toInt(), 0) << r.what << ": in the buffer only";
    d.Relate.Lexo_Student_Notes.Close();
    EXPECT_TRUE(server.received().isEmpty()) << r.what;
    EXPECT_FALSE(QFile::exists(pdfOf(1))) << r.what;
    EXPECT_EQ(stored(1), std::make_pair(QStringLiteral("Here is my text about my flat."), 1)) << r.what << ": the demo's mailed note as it was";
  }
}

}  // namespace
