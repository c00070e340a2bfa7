// The learner's password and e-mail change: the check's rules, and the real list and form on the
// demo register with learner 7 logged on, driven by key presses and clicks; what reaches the
// sealed register is read back through a context of its own.
#include "LearnerSession.h"
#include "LogonDriver.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "platform/ini/IniManager.h"
#include "platform/paths/DataPaths.h"
#include "platform/window/Procedures.h"
#include "shell/DriveSetup.h"
#include "shell/Main.h"
#include "shell/PasswordChangeSTU.h"
#include "shell/ShellProcedures.h"
#include "shell/UpdatePasswordSTU.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::test;

namespace {

struct Stored {
  QString password;
  QString email;
  bool operator==(const Stored&) const = default;
};

class PasswordChange : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(beginLearnerSession(tree, ctx, SessionStage::LoggedOn));
    shell::Pass_Logon::endProgram = recordEnd;
  }
  void TearDown() override { endLearnerSession(); }

  // What the register holds for a learner, read through a context of its own.
  static Stored stored(int number) {
    Context other;
    auto& d = dict(other);
    d.Relate.RegistrationNeu.Open();
    d.RegN.RegNumber = std::int64_t(number);
    const bool found = d.Access.RegistrationNeu.fetch(d.RegN.REGISMASTER) == tables::Status::Ok;
    Stored s{found ? d.RegN.PASSWORD.str() : QStringLiteral("<missing>"), d.RegN.EMAIL.str()};
    d.Relate.RegistrationNeu.Close();
    return s;
  }

  // What the logon answers to a password, with the register open as the logon window has it.
  static shell::LogonCheck::PasswordOutcome logOn(const QString& id, const QString& password) {
    Context other;
    auto& d = dict(other);
    d.Relate.RegistrationNeu.Open();
    const shell::LogonCheck::PasswordOutcome outcome = shell::LogonCheck(other).checkPassword(id, password);
    d.Relate.RegistrationNeu.Close();
    return outcome;
  }

  QByteArray registerBytes() const {
    QFile f(paths::resolve(GLO.F_RegistrationNeu.clipped()).localPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Calls the form in the test's context on learner `number`, as the list leaves him current.
  int callForm(int request, int number, std::function<void(QWidget*)> step = {}) {
    auto& d = dict(ctx);
    d.Relate.RegistrationNeu.Open();
    d.RegN.RegNumber = std::int64_t(number);
    EXPECT_EQ(d.Access.RegistrationNeu.fetch(d.RegN.REGISMASTER), tables::Status::Ok);
    ctx.GlobalRequest = request;
    const int response = step ? callAndDrive(ctx, "UpdatePasswordSTU", step) : procedures::call(ctx, "UpdatePasswordSTU");
    d.Relate.RegistrationNeu.Close();
    return response;
  }

  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Context ctx;
};

// Types the old and new password, presses "&Change" and answers the result line.
QString changePassword(QWidget* form, const QString& oldPassword, const QString& newPassword) {
  typeInto(form, "OldPassword", oldPassword);
  typeInto(form, "NewPassword", newPassword);
  click(form, "Button3");
  return form->findChild<QLineEdit*>("MessageIs")->text();
}

TEST(PasswordChangeRules, TheCheckAgainstTheBuffer) {
  struct Case {
    const char* stored;
    const char* typedOld;
    const char* typedNew;
    const QString& message;
    const char* after;
  } cases[] = {
      {"abc123", "abc123", "12345", shell::PasswordChangeReady, "12345"},         // exactly 5: accepted
      {"abc123", "abc123", "1234", shell::NewPasswordTooShort, "abc123"},         // 4: refused
      {"abc123", "abc123", "abcd   ", shell::NewPasswordTooShort, "abc123"},      // trailing blanks do not count
      {"abc123", "abc123", "", shell::NewPasswordTooShort, "abc123"},
      {"abc123", "ABC123", "longer88", shell::PasswordChangeReady, "longer"},     // any case; first 6 kept
      {"abc123", "abc12", "secret", shell::OldPasswordMismatch, "abc123"},
      {"abc123", "", "secret", shell::OldPasswordMismatch, "abc123"},
      {"abc123", "abc1234", "secret", shell::OldPasswordMismatch, "abc123"},
      {"", "", "secret", shell::PasswordChangeReady, "secret"},                 // a blank password matches a blank entry
  };
  Context c;
  auto& RegN = dict(c).RegN;
  for (const Case& k : cases) {
    RegN.PASSWORD = k.stored;
    EXPECT_EQ(shell::checkPasswordChange(RegN.PASSWORD, k.typedOld, k.typedNew), k.message) << k.typedOld << " / " << k.typedNew;
    EXPECT_EQ(RegN.PASSWORD.str(), QString::fromLatin1(k.after)) << k.typedOld << " / " << k.typedNew;
  }
}

TEST(PasswordChangeRules, WhoseRecordTheListShowsAndWhichPhotoTheFormShows) {
  EXPECT_TRUE(shell::isLoggedOnLearner(7, "7"));
  EXPECT_TRUE(shell::isLoggedOnLearner(7, "007     "));
  EXPECT_FALSE(shell::isLoggedOnLearner(12, "7"));
  EXPECT_FALSE(shell::isLoggedOnLearner(7, "Master"));
  EXPECT_EQ(shell::formPhotoPath("C:\\ZVQ_Main\\StuData\\   ", 12), QStringLiteral("C:\\ZVQ_Main\\StuData\\Lexostud\\12.jpg"));
}

TEST_F(PasswordChange, TheLearnerChangesHisPasswordAndEmailAndLogsOnWithTheNewOne) {
  QPointer<WindowManager> browse = procedures::start("PasswordChangeSTU");
  ASSERT_TRUE(browse);
  QWidget* list = browse->window();
  ASSERT_TRUE(list && list->isVisible());
  EXPECT_EQ(list->windowTitle(), QStringLiteral("Update Password & Email"));
  auto* view = list->findChild<QTableView*>("Browse:1");
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->model()->rowCount(), 1) << "only the logged-on learner";
  EXPECT_EQ(view->model()->index(0, 0).data().toString(), QStringLiteral("7"));
  EXPECT_EQ(view->model()->index(0, 1).data().toString(), QStringLiteral("Demo"));
  EXPECT_EQ(list->findChild<QPushButton*>("Insert"), nullptr);
  EXPECT_EQ(list->findChild<QPushButton*>("Delete"), nullptr);

  QString caption, first, second, third, shownPassword;
  QTimer::singleShot(0, [&] {
    QWidget* form = shownWindow("UpdatePasswordSTU");
    if (!form) return ADD_FAILURE() << "the form did not open";
    caption = form->windowTitle();
    first = changePassword(form, "ABC123", "secret88");
    shownPassword = form->findChild<QLineEdit*>("REGN:PASSWORD")->text();
    // The buffer now holds the new password: the old one no longer passes.
    second = changePassword(form, "abc123", "other5");
    third = changePassword(form, "SECRET", "fresh5");
    typeInto(form, "REGN:EMAIL", "anna@school.example.org");
    click(form, "OK");
  });
  click(list, "Change:3");
  EXPECT_EQ(browse->context().GlobalResponse, RequestCompleted);
  EXPECT_EQ(caption, QStringLiteral("Record Will Be Changed"));
  EXPECT_EQ(first, shell::PasswordChangeReady);
  EXPECT_EQ(shownPassword, QStringLiteral("secret"));
  EXPECT_EQ(second, shell::OldPasswordMismatch);
  EXPECT_EQ(third, shell::PasswordChangeReady);
  EXPECT_EQ(view->model()->rowCount(), 1);

  click(list, "Close");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !browse; }, 3000)) << "the started list is freed once closed";

  EXPECT_EQ(stored(7), (Stored{"fresh5", "anna@school.example.org"}));
  EXPECT_EQ(stored(12), (Stored{"pass12", "carla.muster@example.org"})) << "no other learner changes";
  EXPECT_EQ(logOn("7", "abc123"), shell::LogonCheck::PasswordOutcome::Invalid);
  EXPECT_EQ(logOn("7", "FRESH5"), shell::LogonCheck::PasswordOutcome::Accepted);
  EXPECT_TRUE(boxes.shown().empty());
}

// Keyboard only: the form opens with the cursor in the old password (not on its tab, nor in the
// shown fields), so the first letters typed are the old password and none is lost.
TEST_F(PasswordChange, TheFormOpensInTheOldPasswordAndTakesEveryLetterTyped) {
  const auto keys = [](QWidget* w, const char* text) {
    for (const char* c = text; *c; ++c) QTest::keyClick(w->windowHandle(), *c);
  };
  QString focused, result;
  const int response = callForm(ChangeRecord, 7, [&](QWidget* form) {
    focused = form->focusWidget() ? form->focusWidget()->objectName() : QString();
    keys(form, "abc123");
    QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
    keys(form, "fresh5");
    QTest::keyClick(form->windowHandle(), Qt::Key_Tab);  // to "&Change"
    QTest::keyClick(form->windowHandle(), Qt::Key_Space);
    result = form->findChild<QLineEdit*>("MessageIs")->text();
    QTest::keyClick(form->windowHandle(), Qt::Key_O, Qt::AltModifier);
  });
  EXPECT_EQ(focused, QStringLiteral("OldPassword"));
  EXPECT_EQ(result, shell::PasswordChangeReady);
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(stored(7).password, QStringLiteral("fresh5"));
  EXPECT_TRUE(boxes.shown().empty());
}

// Two password windows on one record, the second opened before the first saved.  The one that
// saves later writes only what was changed in it: the e-mail typed there never brings back the
// password it showed.  Only when both changed the same field is the learner told, once.
TEST_F(PasswordChange, TwoWindowsOnOneRecordKeepEachOthersChanges) {
  struct Case {
    const char* what;
    const char* earlierEmail;   // typed in the window opened first, which saves last
    bool laterChangesPassword;  // else the later window changes the e-mail too
    Stored between;             // after the later window saved
    std::vector<int> toldOnFirstOk;
    Stored stored;
  } cases[] = {
      {"the same field", "first@example.org", false, {"abc123", "second@example.org"}, {msg::RecordChanged},
       {"abc123", "first@example.org"}},
      {"different fields", "third@example.org", true, {"newer5", "first@example.org"}, {},
       {"newer5", "third@example.org"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageBoxWatcher watcher;
    QPointer<WindowManager> first = procedures::start("PasswordChangeSTU");
    QPointer<WindowManager> second = procedures::start("PasswordChangeSTU");
    ASSERT_TRUE(first && second);
    std::vector<int> toldOnFirstOk;
    bool openAfterFirstOk = false;
    Stored between;
    QTimer::singleShot(0, [&] {
      QPointer<QWidget> formA = first->window()->findChild<QWidget*>("UpdatePasswordSTU");
      if (!formA || !formA->isVisible()) return ADD_FAILURE() << "the first form did not open";
      typeInto(formA, "REGN:EMAIL", QLatin1String(c.earlierEmail));
      QTimer::singleShot(0, [&] {
        QWidget* formB = second->window()->findChild<QWidget*>("UpdatePasswordSTU");
        if (!formB || !formB->isVisible()) return ADD_FAILURE() << "the second form did not open";
        if (c.laterChangesPassword) EXPECT_EQ(changePassword(formB, "abc123", "newer5"), shell::PasswordChangeReady);
        else typeInto(formB, "REGN:EMAIL", "second@example.org");
        click(formB, "OK");
      });
      click(second->window(), "Change:3");
      between = stored(7);
      click(formA, "OK");
      toldOnFirstOk = watcher.ids();
      openAfterFirstOk = formA && formA->isVisible();
      if (openAfterFirstOk) click(formA, "OK");  // told: the second OK saves knowingly
    });
    click(first->window(), "Change:3");
    EXPECT_EQ(between, c.between);
    EXPECT_EQ(toldOnFirstOk, c.toldOnFirstOk);
    EXPECT_EQ(openAfterFirstOk, !c.toldOnFirstOk.empty());
    EXPECT_EQ(first->context().GlobalResponse, RequestCompleted);
    EXPECT_EQ(stored(7), c.stored);
    EXPECT_EQ(watcher.ids(), c.toldOnFirstOk) << "nothing else was said";
    for (QPointer<WindowManager> w : {first, second})
      if (w) w->post();
    EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 3000));
  }
  EXPECT_EQ(logOn("7", "newer5"), shell::LogonCheck::PasswordOutcome::Accepted);
}

TEST_F(PasswordChange, AnEightCharacterPasswordLogsOnAsItsFirstSix) {
  const int response = callForm(ChangeRecord, 7, [](QWidget* form) {
    EXPECT_EQ(changePassword(form, "abc123", "tulip789"), shell::PasswordChangeReady);
    click(form, "OK");
  });
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(stored(7).password, QStringLiteral("tulip7"));
  EXPECT_EQ(logOn("7", "tulip7"), shell::LogonCheck::PasswordOutcome::Accepted);
  EXPECT_EQ(logOn("7", "abc123"), shell::LogonCheck::PasswordOutcome::Invalid);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(PasswordChange, CancelKeepsTheStoredRecordAndOkWithoutChangeSavesOnlyTheEmail) {
  const Stored before = stored(7);
  EXPECT_EQ(callForm(ChangeRecord, 7,
                     [](QWidget* form) {
                       EXPECT_EQ(changePassword(form, "abc123", "gone55"), shell::PasswordChangeReady);
                       typeInto(form, "REGN:EMAIL", "lost@example.org");
                       click(form, "Cancel");
                     }),
            RequestCancelled);
  EXPECT_EQ(stored(7), before);

  EXPECT_EQ(callForm(ChangeRecord, 7,
                     [](QWidget* form) {
                       // A refused check changes nothing either.
                       EXPECT_EQ(changePassword(form, "abc123", "abc"), shell::NewPasswordTooShort);
                       typeInto(form, "REGN:EMAIL", "anna.new@example.org");
                       click(form, "OK");
                     }),
            RequestCompleted);
  EXPECT_EQ(stored(7), (Stored{before.password, "anna.new@example.org"}));
}

// A change the disk refused is forgotten: saving only the e-mail later, when the disk takes it
// again, stores the old password with it, never the refused one.
TEST_F(PasswordChange, APasswordTheDiskRefusedIsNotWrittenWithALaterChange) {
  const Stored before = stored(7);
  // The list keeps the register open while its form is called again and again.
  dict(ctx).Relate.RegistrationNeu.Open();
  const QString folder = QFileInfo(paths::resolve(GLO.F_RegistrationNeu.clipped()).localPath).absolutePath();
  const QFile::Permissions kept = QFile::permissions(folder);
  {
    test::WithoutPermissionOverride asAUser;
    // The register is written through a new file beside it: a folder that takes no new file
    // refuses the write as a full disk does.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup));
    callForm(ChangeRecord, 7, [](QWidget* form) {
      EXPECT_EQ(changePassword(form, "abc123", "gone55"), shell::PasswordChangeReady);
      click(form, "OK");
      if (QWidget* still = shownWindow("UpdatePasswordSTU")) click(still, "Cancel");
    });
    ASSERT_TRUE(QFile::setPermissions(folder, kept));
  }
  EXPECT_TRUE(boxes.sawId(msg::UpdateFailed));
  EXPECT_EQ(stored(7), before);

  EXPECT_EQ(callForm(ChangeRecord, 7,
                     [](QWidget* form) {
                       typeInto(form, "REGN:EMAIL", "anna.later@example.org");
                       click(form, "OK");
                     }),
            RequestCompleted);
  dict(ctx).Relate.RegistrationNeu.Close();
  EXPECT_EQ(stored(7), (Stored{before.password, "anna.later@example.org"}));
}

// Ctrl+H in an entry puts back what this form last saved on the same list; before that it does
// nothing, so an entry is never emptied by it.
TEST_F(PasswordChange, TheHistoryKeyPutsBackTheLastSavedEmail) {
  auto historyKey = [](QWidget* form) {
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    auto* e = form->findChild<QLineEdit*>("REGN:EMAIL");
    e->setFocus();
    QTest::keyClick(e, Qt::Key_H, Qt::ControlModifier);
    return e->text();
  };
  QString beforeAnySave, restored;
  EXPECT_EQ(callForm(ChangeRecord, 7,
                     [&](QWidget* form) {
                       typeInto(form, "REGN:EMAIL", "anna.new@example.org");
                       beforeAnySave = historyKey(form);
                       click(form, "OK");
                     }),
            RequestCompleted);
  EXPECT_EQ(callForm(ChangeRecord, 7,
                     [&](QWidget* form) {
                       typeInto(form, "REGN:EMAIL", "typo@exmaple");
                       restored = historyKey(form);
                       click(form, "Cancel");
                     }),
            RequestCancelled);
  EXPECT_EQ(beforeAnySave, QStringLiteral("anna.new@example.org"));
  EXPECT_EQ(restored, QStringLiteral("anna.new@example.org"));
  EXPECT_EQ(stored(7).email, QStringLiteral("anna.new@example.org"));
}

TEST_F(PasswordChange, InsertAndDeleteAreRefusedWithoutOpeningTheForm) {
  struct Case {
    int request;
    int id;
    const char* text;
  } cases[] = {
      {InsertRecord, msg::InsertRefused, "This form cannot be used to insert a record"},
      {DeleteRecord, msg::DeleteRefused, "This form cannot be used to delete a record"},
  };
  const QByteArray before = registerBytes();
  ASSERT_FALSE(before.isEmpty());
  bool formShown = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] { formShown = formShown || shownWindow("UpdatePasswordSTU"); });
  poll.start(5);
  for (const Case& c : cases) {
    MessageBoxWatcher watcher;
    EXPECT_EQ(callForm(c.request, 7), RequestCancelled);
    const std::vector<ShownMessage> shown = watcher.shown();
    ASSERT_EQ(shown.size(), 1u) << c.request;
    EXPECT_EQ(shown[0].id, c.id);
    EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Request"));
    EXPECT_EQ(shown[0].text, QString::fromLatin1(c.text));
  }
  EXPECT_FALSE(formShown);
  EXPECT_EQ(registerBytes(), before);
  EXPECT_EQ(stored(7), (Stored{"abc123", "anna.demo@example.org"}));
}

TEST_F(PasswordChange, ViewLocksTheFormAndWritesNothing) {
  const QByteArray before = registerBytes();
  QString caption;
  bool locked = false;
  const int response = callForm(ViewRecord, 12, [&](QWidget* form) {
    caption = form->windowTitle();
    locked = !form->findChild<QPushButton*>("Button3")->isEnabled() && form->findChild<QLineEdit*>("REGN:EMAIL")->isReadOnly() &&
             form->findChild<QLineEdit*>("OldPassword")->isReadOnly() && form->findChild<QLineEdit*>("NewPassword")->isReadOnly() &&
             !form->findChild<QCheckBox*>("REGN:STATUS")->isEnabled();
    EXPECT_EQ(form->findChild<QLineEdit*>("REGN:EMAIL")->text(), QStringLiteral("carla.muster@example.org"));
    EXPECT_TRUE(form->findChild<QCheckBox*>("REGN:STATUS")->isChecked());
    typeInto(form, "REGN:EMAIL", "typed@example.org");
    click(form, "OK");
  });
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_EQ(caption, QStringLiteral("View Record"));
  EXPECT_TRUE(locked);
  EXPECT_EQ(registerBytes(), before);
  EXPECT_FALSE(shownWindow("UpdatePasswordSTU")) << "OK closes the viewed form";
}

}  // namespace
