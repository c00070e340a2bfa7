// Paths from drive letters to folders, and the error manager's real message boxes.
#include "TestSupport.h"
#include "platform/paths/DataPaths.h"
#include "platform/process/ExternalProgram.h"
#include "platform/process/ProgramModule.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <time.h>

using namespace lexo;

namespace {

TEST(DataPaths, DriveLettersMapToFoldersAndExistingNamesIgnoreCase) {
  test::DataTree tree;
  QDir().mkpath(tree.path("ZVQ_Main/LexoMain"));
  QFile(tree.path("ZVQ_Main/LexoMain/MultiMes.tps")).open(QIODevice::WriteOnly);
  QTemporaryDir other;
  paths::setDriveFolder('E', other.path());
  struct Case {
    QString programPath;
    QString local;
  } cases[] = {
      {"C:\\ZVQ_Main\\LexoMain\\MultiMes.tps", tree.path("ZVQ_Main/LexoMain/MultiMes.tps")},
      {"c:\\zvq_main\\lexomain\\MULTIMES.TPS", tree.path("ZVQ_Main/LexoMain/MultiMes.tps")},
      {"C:\\ZVQ_Main\\LexoMain\\New.tps", tree.path("ZVQ_Main/LexoMain/New.tps")},
      {"C:\\zvq_main\\NewFolder\\x.wav", tree.path("ZVQ_Main/NewFolder/x.wav")},
      {"ProgPath.cfg", tree.path("ProgPath.cfg")},
      {"E:\\ZVQ_Main\\UStu.dat", other.path() + "/ZVQ_Main/UStu.dat"},
  };
  for (const Case& c : cases) {
    const auto r = paths::resolve(c.programPath);
    EXPECT_TRUE(r.ok()) << qPrintable(c.programPath);
    EXPECT_EQ(r.localPath, c.local) << qPrintable(c.programPath);
  }
  for (const char* bad : {"C:\\ZVQ_Main\\..\\secret", "..\\x", "/etc/passwd", "C:\\ZVQ_Main\\a\\C:\\b", "C/home/learner/x.tps", ""})
    EXPECT_FALSE(paths::resolve(QString::fromUtf8(bad)).ok()) << bad;
  EXPECT_TRUE(paths::isPlainFileName("Wort1.wav"));
  for (const char* bad : {"a/b", "a\\b", "..", "c:x"}) EXPECT_FALSE(paths::isPlainFileName(QString::fromUtf8(bad))) << bad;
  paths::setDriveFolder('E', {});
}

// A link on the way out of the drive's folder refuses the name, wherever it points outside
// (a file, a folder, a name not yet there, a link to nothing); one that stays inside is followed,
// also when the drive's folder is itself reached through a link.
TEST(DataPaths, ALinkLeadingOutOfTheDriveFolderIsRefused) {
  test::DataTree tree;
  QTemporaryDir outside, elsewhere;
  QDir().mkpath(outside.path() + "/Folder");
  QFile(outside.path() + "/Plain.bin").open(QIODevice::WriteOnly);
  const QString main = tree.path("ZVQ_Main");
  QDir().mkpath(main + "/LexoMain");
  QFile(main + "/LexoMain/MultiMes.tps").open(QIODevice::WriteOnly);
  // Drive E is a link to the tree, as a school may mount its share.
  ASSERT_TRUE(QFile::link(tree.root(), elsewhere.path() + "/Share"));
  paths::setDriveFolder('E', elsewhere.path() + "/Share");
  struct Case {
    const char* link;  // under ZVQ_Main
    QString target;
    const char* programPath;
    bool kept;
  } cases[] = {
      {"Inside.tps", "LexoMain/MultiMes.tps", "C:\\ZVQ_Main\\Inside.tps", true},
      {"Mine", "LexoMain", "C:\\ZVQ_Main\\Mine\\MultiMes.tps", true},
      {"NotYet.tps", "LexoMain/NotYet.tps", "C:\\ZVQ_Main\\NotYet.tps", true},
      {"Inside.tps", "LexoMain/MultiMes.tps", "E:\\zvq_main\\inside.tps", true},
      {"Out.tps", outside.path() + "/Plain.bin", "C:\\ZVQ_Main\\Out.tps", false},
      {"Out.tps", outside.path() + "/Plain.bin", "E:\\ZVQ_Main\\OUT.TPS", false},
      {"Gone.tps", outside.path() + "/Gone.tps", "C:\\ZVQ_Main\\Gone.tps", false},
      {"Up.tps", "../../" + QFileInfo(outside.path()).fileName() + "/Gone.tps", "C:\\ZVQ_Main\\Up.tps", false},
      {"MyLexo", outside.path() + "/Folder", "C:\\ZVQ_Main\\MyLexo\\D1AA1.wav", false},
      {"MyLexo", outside.path() + "/Folder", "C:\\ZVQ_Main\\MyLexo", false},
      {"Chain.tps", "Gone.tps", "C:\\ZVQ_Main\\Chain.tps", false},
  };
  for (const Case& c : cases) {
    const QString link = main + "/" + QLatin1String(c.link);
    if (!QFileInfo(link).isSymLink()) {
      ASSERT_TRUE(QFile::link(c.target, link)) << c.link;
    }
    const paths::Resolved r = paths::resolve(QLatin1String(c.programPath));
    EXPECT_EQ(r.ok(), c.kept) << c.programPath << ": " << qPrintable(r.error);
    if (!c.kept) {
      EXPECT_TRUE(r.localPath.isEmpty()) << c.programPath;
    }
  }
  EXPECT_TRUE(QDir(outside.path() + "/Folder").isEmpty());
  EXPECT_FALSE(QFile::exists(outside.path() + "/Gone.tps"));
  paths::setDriveFolder('E', {});
}

// Folders are listed once per state for names in another case: a change to the folder (an entry
// added, renamed or removed) is seen at the next look-up, and so is one made in the same tick of
// the folder's time as the listing, which a time kept by the second would not tell apart.
TEST(DataPaths, AFolderListedOnceStillShowsEveryChangeToIt) {
  test::DataTree tree;
  const QString folder = tree.path("ZVQ_Main/Icons");
  QDir().mkpath(folder);
  auto touch = [&](const char* name) { QFile(folder + "/" + name).open(QIODevice::WriteOnly); };
  auto folderTime = [&] {
    struct stat st {};
    ::stat(QFile::encodeName(folder).constData(), &st);
    return st.st_mtim;
  };
  auto setFolderTime = [&](struct timespec t) {
    const struct timespec times[2] = {t, t};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
  };
  auto hourAgo = [] {
    struct timespec t {};
    ::clock_gettime(CLOCK_REALTIME, &t);
    t.tv_sec -= 3600;
    return t;
  };
  auto found = [](const char* name) {
    const QString local = paths::resolve(QStringLiteral("C:\\ZVQ_Main\\Icons\\") + name).localPath;
    return local.mid(local.lastIndexOf('/') + 1);
  };
  touch("Write.ico");
  setFolderTime(hourAgo());
  struct Step {
    std::function<void()> change;
    const char* asked;
    const char* expected;
  } steps[] = {
      {[] {}, "write.ico", "Write.ico"},
      {[] {}, "WRITE.ICO", "Write.ico"},
      {[&] { QFile::rename(folder + "/Write.ico", folder + "/WRITE.ico"); }, "write.ico", "WRITE.ico"},
      {[&] { QFile::remove(folder + "/WRITE.ico"); }, "write.ico", "write.ico"},
      {[&] { touch("SmallTik.ICO"); }, "smalltik.ico", "SmallTik.ICO"},
      // Listed in the same tick as the folder's last change, then an entry added in that tick.
      {[&] {
         const struct timespec now = folderTime();
         EXPECT_EQ(found("smallcross.ico").toStdString(), "smallcross.ico");
         touch("SmallCross.ico");
         setFolderTime(now);
       },
       "smallcross.ico", "SmallCross.ico"},
      // The same once the folder's time is long past: the listing is kept and still right.
      {[&] { setFolderTime(hourAgo()); }, "SMALLCROSS.ICO", "SmallCross.ico"},
      {[&] { touch("Progm042.ico"); }, "PROGM042.ICO", "Progm042.ico"},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_EQ(found(s.asked).toStdString(), s.expected) << s.asked;
  }
}

TEST(GlobalErrors, NotifyShowsARealBoxAndReturnsItsLevel) {
  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  ErrorStatus status;
  status.file = "C:\\ZVQ_Main\\UStu.dat";
  EXPECT_EQ(GlobalErrors().throwMessage(msg::AccessDenied, status), LevelNotify);
  ASSERT_EQ(boxes.ids(), std::vector<int>{msg::AccessDenied});
  EXPECT_EQ(boxes.shown().back().title, QStringLiteral("Access Denied"));
  EXPECT_EQ(boxes.shown().back().text, QStringLiteral("Could not get write access to %1 so trying read-only.").arg(tree.path("ZVQ_Main/UStu.dat")));
}

// A message names a file as it is on this machine, whatever form the caller kept it in: a drive
// letter's name is the folder it stands for, its letter case as on the disk; a name that is
// refused, or is no program path, stands as it was given.
TEST(GlobalErrors, FilesAreNamedAsTheyAreOnThisMachine) {
  test::DataTree tree;
  QDir().mkpath(tree.path("ZVQ_Main/MyLexo"));
  QTemporaryDir other;
  paths::setDriveFolder('E', other.path());
  const struct {
    QString file;
    QString shown;
  } cases[] = {
      {"C:\\ZVQ_Main\\MyLexo\\S2S7.pdf", tree.path("ZVQ_Main/MyLexo/S2S7.pdf")},
      {"c:\\zvq_main\\mylexo\\D1AA1.wav", tree.path("ZVQ_Main/MyLexo/D1AA1.wav")},
      {"E:\\LexoTrans\\TransdataC.tps", other.path() + "/LexoTrans/TransdataC.tps"},
      {"ZVQ_Main\\UStu.dat", tree.path("ZVQ_Main/UStu.dat")},
      {"C:\\ZVQ_Main\\..\\secret.tps", "C:\\ZVQ_Main\\..\\secret.tps"},  // refused: as given
      {"/home/learner/notes.pdf", "/home/learner/notes.pdf"},
      {"ProgPath.cfg", "ProgPath.cfg"},
  };
  for (const auto& c : cases) {
    test::MessageBoxWatcher boxes;
    ErrorStatus status;
    status.file = c.file;
    GlobalErrors().throwMessage(msg::InvalidKey, status);
    ASSERT_EQ(boxes.shown().size(), 1u) << c.file.toStdString();
    EXPECT_EQ(boxes.shown().front().text, c.shown + QStringLiteral(" key file is invalid. Key must be rebuilt.")) << c.file.toStdString();
  }
  paths::setDriveFolder('E', {});
}

// A film or slide show that cannot be shown is told in the learner's words: the file as it is on
// this machine, never the player's path.
TEST(ExternalProgramMessages, TellTheFileAndNotThePlayer) {
  test::DataTree tree;
  QDir().mkpath(tree.path("ZVQ_Main/LexoVideo"));
  QFile(tree.path("ZVQ_Main/LexoVideo/There.avi")).open(QIODevice::WriteOnly);
  const QString noPlayer = tree.path("no-such-player");
  const struct {
    const char* what;
    QString program;
    QString file;
    external::Outcome outcome;
    QString said;
  } cases[] = {
      {"missing film", "/usr/bin/xdg-open", "C:\\ZVQ_Main\\LexoVideo\\Gone.avi", external::Outcome::FileMissing,
       QStringLiteral("The file %1 is not there, so it cannot be shown.").arg(tree.path("ZVQ_Main/LexoVideo/Gone.avi"))},
      {"player missing", noPlayer, "C:\\ZVQ_Main\\LexoVideo\\There.avi", external::Outcome::NotStarted,
       QStringLiteral("%1 could not be shown: the program set up in the program links did not start.").arg(tree.path("ZVQ_Main/LexoVideo/There.avi"))},
      {"no player set up", "", "C:\\ZVQ_Main\\LexoVideo\\There.avi", external::Outcome::NoProgram,
       QStringLiteral("No program is set up to open %1").arg(tree.path("ZVQ_Main/LexoVideo/There.avi"))},
  };
  for (const auto& c : cases) {
    test::MessageBoxWatcher boxes;
    EXPECT_EQ(external::runAndWait(c.program, c.file, nullptr, {}), c.outcome) << c.what;
    ASSERT_EQ(boxes.shown().size(), 1u) << c.what;
    const QString text = boxes.shown().front().text;
    EXPECT_TRUE(text.startsWith(c.said)) << c.what << ": " << text.toStdString();
    for (const QString& never : {QStringLiteral("C:\\"), QStringLiteral("xdg-open"), noPlayer})
      EXPECT_FALSE(text.contains(never)) << c.what << ": " << text.toStdString();
  }
}

// A program module that cannot be loaded is told by what it does; its file and the folders it was
// looked for in are for the log.
TEST(ExternalProgramMessages, AMissingModuleIsToldWithoutItsFileOrFolders) {
  const ModuleEntry<void (*)()> entry{"lexo_no_such_module", "lexoNothing", "spelling"};
  QString why;
  EXPECT_EQ(entry.get(&why), nullptr);
  EXPECT_TRUE(why.startsWith(QLatin1String("the spelling module could not be loaded: it is missing or damaged"))) << why.toStdString();
  for (const QString& never : {QStringLiteral("lexo_no_such_module"), QStringLiteral(".so"), QStringLiteral("/")})
    EXPECT_FALSE(why.contains(never)) << why.toStdString();
}

// A fatal message is shown as a box; after OK the program ends with a non-zero exit code.
TEST(GlobalErrorsDeath, FatalEndsTheProgramAfterOk) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto fatal = [] {
    // Press OK on the real box the way a person would.
    QTimer::singleShot(50, [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
          std::fprintf(stderr, "box: %s\n", qPrintable(box->text()));
          QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        }
    });
    ErrorStatus status;
    status.file = "UStu.dat";
    status.errorText = "wrong password";
    GlobalErrors().throwMessage(msg::FileAccessError, status);
    std::exit(0);
  };
  EXPECT_EXIT(fatal(), ::testing::ExitedWithCode(ErrorManager::FatalExitCode),
              "box: File UStu.dat could not be opened.  Error: wrong password.  Press OK to end this application");
}

}  // namespace
