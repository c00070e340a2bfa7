// The logon rules on their own (LogonCheck), against the demo register: what each typed user ID
// and password leads to and what the rules leave in the globals.  LogonTest drives the window.
#include "DemoTrees.h"
#include "TestSupport.h"
#include "dictionary/Dictionary.h"
#include "platform/ini/IniManager.h"
#include "shell/DriveSetup.h"
#include "shell/Main.h"
#include "shell/Pass_Logon.h"

#include <gtest/gtest.h>
#include <optional>

using namespace lexo;
using namespace lexo::dictionary;
using shell::LogonCheck;

namespace {

// Feeds typed user IDs and passwords to LogonCheck without a window and compares the outcome, and
// the GLO fields it leaves, with a table row. Each test works on its own copy of the demo tree.
// GLO outlives a row, so the loops clear fields before building a new LogonCheck, while the
// failure test keeps one object so that its count can grow.
class LogonRules : public ::testing::Test {
 protected:
  void SetUp() override {
    installContextHooks();
    resetGlobals();
    ASSERT_TRUE(test::copyDemoTree(tree.root()));
    openIniManager(tree.path("LexoStudent2012_GOLD.INI"));
    // Built only once the hooks are installed and the INI file is open; TearDown drops it before
    // the INI file closes.
    ctx.emplace();
    shell::loadDriveSetup(*ctx);
    GLO.PictureExtension = ".jpg";
    // Starts at the colon: the expected photo paths have the drive letter C in front of it.
    GLO.UserDir = ":\\ZVQ_Main";
    shell::setTableFileNames();
    dict(*ctx).Relate.RegistrationNeu.Open();
  }
  void TearDown() override {
    dict(*ctx).Relate.RegistrationNeu.Close();
    ctx.reset();
    closeIniManager();
  }

  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  std::optional<Context> ctx;
};

TEST_F(LogonRules, UserIds) {
  using Id = LogonCheck::IdOutcome;
  // For example, "007" finds learner 7 and keeps its zeros on show, but the photo is 7.jpg.
  // Archived learner 3 still yields a name and photo beside "Access Denied".
  struct Case {
    const char* typed;
    Id outcome;
    const char* shownId;  // the ID as the window shows it afterwards
    const char* userShow;
    const char* message1;
    const char* photo;
  } cases[] = {
      {"kwz", Id::Master, "KWZ", "Ruvo Tolvane", "", "C:\\ZVQ_Main\\StuData\\IchBinEs.jpg"},
      {"007", Id::Found, "007", "Anna Demo", "", "C:\\ZVQ_Main\\StuData\\7.jpg"},
      {"  12  ", Id::Found, "  12", "Carla Muster", "", "C:\\ZVQ_Main\\StuData\\12.jpg"},
      {"3", Id::Archived, "3", "Bernd Archiv", "Access Denied", "C:\\ZVQ_Main\\StuData\\3.jpg"},
      {"999", Id::NotOnFile, "999", "", "User ID not on file", ""},
      {"..\\7", Id::NotOnFile, "..\\7", "", "User ID not on file", ""},  // never part of a file name
      {"7a", Id::NotOnFile, "7A", "", "User ID not on file", ""},
      {"", Id::NotOnFile, "", "", "User ID not on file", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // "999" follows learner 3, whose photo path could otherwise linger and spoil the empty one
    // expected.
    GLO.Message1 = "";
    GLO.StudentPhoto = "";
    LogonCheck check(*ctx);
    QString id = QString::fromUtf8(c.typed);
    // The check rewrites id in place: "  12  " loses only its trailing blanks and "7a" comes back
    // as "7A".
    EXPECT_EQ(check.checkUserId(id), c.outcome);
    EXPECT_EQ(id, QString::fromUtf8(c.shownId));
    EXPECT_EQ(check.userShow(), QString::fromUtf8(c.userShow));
    EXPECT_EQ(GLO.Message1.clipped(), QString::fromUtf8(c.message1));
    EXPECT_EQ(GLO.StudentPhoto.clipped(), QString::fromUtf8(c.photo));
    // Uses the rewritten id, so "7a" gives "User : 7A"; for an empty ID the trim leaves "User :".
    if (c.outcome == Id::NotOnFile) { EXPECT_EQ(GLO.Message2.clipped(), (QStringLiteral("User : ") + id).trimmed()); }
  }
}

TEST_F(LogonRules, Passwords) {
  using Password = LogonCheck::PasswordOutcome;
  struct Case {
    const char* id;
    const char* password;
    Password outcome;
    const char* userId;  // GLO:UserID afterwards
    const char* learn;   // GLO:LanguageLearn afterwards
  } cases[] = {
      {"KWZ", "TuvWem", Password::Master, "Master", ""},
      {"kwz", "TuvWem", Password::Master, "Master", ""},
      {"KWZ", "tuvwem", Password::Invalid, "", ""},     // the master password's case counts
      {"7", "ABC123", Password::Accepted, "7", "1"},    // a learner's never does
      {"007", "abc123", Password::Accepted, "007", "1"},  // the typed ID, leading zeros kept
      {"7", "abc1234", Password::Accepted, "7", "1"},   // only the first six characters count
      {"12", "pass12", Password::Accepted, "12", "2"},
      {"7", "wrong", Password::Invalid, "", ""},
      {"7", "", Password::Invalid, "", ""},
      {"3", "old333", Password::Invalid, "", ""},       // archived
      {"999", "x", Password::Invalid, "", ""},
      {"..\\7", "abc123", Password::Invalid, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " / " + c.password);
    // A refused row must end with 0 and empty fields, even right after learner 12 was accepted.
    GLO.LogonOK = 0;
    GLO.UserID = "";
    GLO.LanguageLearn = "";
    GLO.Message1 = "";
    LogonCheck check(*ctx);
    // No checkUserId runs first, so this call must itself refuse archived and unknown IDs.
    EXPECT_EQ(check.checkPassword(QString::fromUtf8(c.id), QString::fromUtf8(c.password)), c.outcome);
    EXPECT_EQ(GLO.LogonOK, c.outcome == Password::Invalid ? 0 : 1);
    EXPECT_EQ(GLO.UserID.clipped(), QString::fromUtf8(c.userId));
    EXPECT_EQ(GLO.LanguageLearn.clipped(), QString::fromUtf8(c.learn));
    // Archived and unknown IDs get this same text; only checkUserId tells them apart.
    if (c.outcome == Password::Invalid) { EXPECT_EQ(GLO.Message1.clipped(), QStringLiteral("Invalid Password")); }
  }
}

// Calls one to three return false with the count at 1, 2 and 3; the fourth returns true.
TEST_F(LogonRules, TheFourthFailureOfAnyKindEndsTheLogon) {
  LogonCheck check(*ctx);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FALSE(check.countFailure()) << i;
    EXPECT_EQ(check.failures(), i);
  }
  EXPECT_TRUE(check.countFailure());
  EXPECT_EQ(GLO.Message1.clipped(), QStringLiteral("Access Denied"));
  EXPECT_EQ(GLO.Message2.clipped(), QStringLiteral("Access D e n i e d"));
  // The double blank between the words is part of the expected text.
  EXPECT_EQ(GLO.Message3.clipped(), QStringLiteral("A c c e s s  D e n i e d"));
}

}  // namespace
