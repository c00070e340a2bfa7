// Start-up on a real data tree: the drive set-up, the registration, the INI file and the mail
// holders.
#include "TestSupport.h"
#include "dictionary/Dictionary.h"
#include "shell/DriveSetup.h"
#include "apps/LexoStudent2012_GOLD/StudentProgram.h"
#include "common/ProgramStart.h"
#include "platform/sound/Sound.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using tables::Status;

namespace {

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    installContextHooks();
    // The drive letters live in globals shared by the whole program, so every test starts from
    // blank ones.
    resetGlobals();
  }
  test::DataTree tree;
  test::MessageBoxWatcher boxes;

  QStringList drives() const {
    return {GLO.D_MasterDrive, GLO.D_DataPath, GLO.D_PhotoLibrary, GLO.D_MakeDisk,
            GLO.D_MyDisk,      GLO.D_TestData, GLO.D_GamePath,     GLO.D_HelpPath};
  }
};

TEST_F(StartUp, FirstStartCreatesTheDriveSetupAndTheSecondReadsIt) {
  Context ctx;
  shell::loadDriveSetup(ctx);
  EXPECT_EQ(drives(), QStringList(8, "C"));
  // Blanking the globals and taking a new context leaves the file as the only source from which
  // the second start can get its "C" letters.
  resetGlobals();
  Context again;
  shell::loadDriveSetup(again);
  EXPECT_EQ(drives(), QStringList(8, "C"));
  auto& d = dict(again);
  d.Relate.PathSetup.Open();
  EXPECT_EQ(d.Access.PathSetup.records(), 1) << "the second start adds nothing";
  d.Relate.PathSetup.Close();
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(StartUp, DriveSetupWithoutCounterOneGetsTheDefaultRecord) {
  // A file holding only a record under counter 0: before the repair every drive came out blank.
  {
    Context ctx;
    auto& d = dict(ctx);
    d.Relate.PathSetup.Open();
    d.Access.PathSetup.primeRecord();
    d.Pat.PathCounter = 0;
    // "E" differs from the default "C", so a start that took this record by mistake would show up
    // in the drives.
    d.Pat.DATAPATH = "E";
    ASSERT_EQ(d.Access.PathSetup.insert(), Status::Ok);
    d.Relate.PathSetup.Close();
  }
  Context ctx;
  shell::loadDriveSetup(ctx);
  EXPECT_EQ(drives(), QStringList(8, "C"));

  // A kept drive letter is used as it stands.
  auto& d = dict(ctx);
  d.Relate.PathSetup.Open();
  d.Pat.PathCounter = 1;
  // The record under counter 1 is the one the start above has just added. The fetch therefore also
  // shows that it was stored and not only used in memory.
  ASSERT_EQ(d.Access.PathSetup.fetch(d.Pat.PathCounterLimit), Status::Ok);
  d.Pat.DATAPATH = "D";
  ASSERT_EQ(d.Access.PathSetup.update(), Status::Ok);
  d.Relate.PathSetup.Close();
  shell::loadDriveSetup(ctx);
  EXPECT_EQ(QString(GLO.D_DataPath), QStringLiteral("D"));
}

TEST_F(StartUp, ProgramRunsItsStepsAroundTheFrame) {
  bool ranFrame = false;
  const int code = common::runProgram(student::program(), [&] {
    // Set before the first ASSERT, which would leave only this lambda. A failure inside is thus
    // not mistaken for a frame that never ran.
    ranFrame = true;
    ASSERT_NE(common::mailObjects(), nullptr);
    const auto& smtp = common::mailObjects()->SmtpTransport;
    EXPECT_EQ(smtp.port, 0) << "the transport starts blank; the frame fills the SMTP group later";
    EXPECT_TRUE(smtp.server.isEmpty());
    EXPECT_EQ(common::mailObjects()->NntpTransport.port, 119);
    EXPECT_EQ(common::mailObjects()->destinations, QStringList({"SMTP", "NNTP"}));
    // The transport was made before the frame ran and does not follow the SMTP group, so values
    // set from here on leave it blank.
    SMTP.Server = "mail.example.org";
    SMTP.Port = 25;
    EXPECT_TRUE(common::mailObjects()->SmtpTransport.server.isEmpty()) << "later settings do not reach the transport";
    EXPECT_NE(Context::mainContext().extension<Dictionary>(), nullptr) << "the first context has its managers";
    Context started;
    EXPECT_NE(started.extension<Dictionary>(), nullptr) << "a started context builds its own";
    EXPECT_TRUE(common::INIMgr().update("Main", "XPos", "10"));
  });
  EXPECT_TRUE(ranFrame);
  EXPECT_EQ(code, 0);
  // The mail objects exist only while the program runs: they are there inside the frame and gone
  // after it.
  EXPECT_EQ(common::mailObjects(), nullptr);
  EXPECT_TRUE(QFile::exists(tree.path(student::IniFileName)));
  // The main context is not a local of this test, so no destructor at its end takes the dictionary
  // down. It has to be done by hand.
  DctKill(Context::mainContext());
}

TEST_F(StartUp, ARecordingStillRunningAtTheEndIsFinishedIntoItsFile) {
  LEXO_NEEDS_AUDIO();
  const QString recording = tree.path("ZVQ_Main/MyLexo/12XA3.wav");
  // The frame returns with the recording still on. Stopping it, writing the file and setting the
  // switch back to 0 are thus left to the end of runProgram.
  common::runProgram(student::program(), [&] {
    ASSERT_TRUE(sound::startRecording(recording));
    GLO.OnOffSwitch = 1;
    ASSERT_TRUE(test::waitForRecorded(200));
  });
  EXPECT_FALSE(sound::isRecording());
  EXPECT_EQ(GLO.OnOffSwitch, 0);
  EXPECT_GT(test::readWav(recording).frames, 0);
  // Hidden files are listed too, so a part file left beside the recording would be noticed.
  EXPECT_EQ(QDir(tree.path("ZVQ_Main/MyLexo")).entryList(QDir::Files | QDir::Hidden), QStringList{"12XA3.wav"});
  DctKill(Context::mainContext());
}

}  // namespace
