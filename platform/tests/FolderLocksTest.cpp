// A folder whose file locks do not work (NFS without its lock service, some synchronised or
// mounted folders): the failure of a lock is told by the folder's name, never waited for as if
// another user held the file and never ignored.  Lock calls that fail are put in place of the
// system's; the table files are real.
#include "TestSupport.h"
#include "platform/tables/FileManager.h"
#include "platform/tables/FolderLocks.h"
#include "platform/tables/LockWait.h"

#include <QDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace lexo;
using namespace lexo::tables;
using namespace lexo::tables::type;

namespace {

using V = FolderLocks::Verdict;

class FailingLocks {
 public:
  explicit FailingLocks(int error) {
    FolderLocks::setLockCall([error](int) { return error; });
  }
  ~FailingLocks() { FolderLocks::setLockCall({}); }
};

const struct {
  int error;
  const char* name;
  V verdict;
} lockFailures[] = {
    {0, "taken", V::Works},
    {EAGAIN, "EAGAIN: another user holds it", V::Works},
    {EACCES, "EACCES: another user holds it", V::Works},
    {ENOLCK, "ENOLCK: no lock service", V::Broken},
    {EINVAL, "EINVAL", V::Broken},
    {ENOSYS, "ENOSYS", V::Broken},
    {EOPNOTSUPP, "EOPNOTSUPP", V::Broken},
    {EIO, "EIO: not a lock matter", V::Unknown},
    {EBADF, "EBADF", V::Unknown},
};

TEST(FolderLocks, ALockThatCannotBeTakenNamesTheFolderAndABusyOneDoesNot) {
  test::DataTree tree;
  for (const auto& c : lockFailures) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FolderLocks::verdictOf(c.error), c.verdict);
    FailingLocks failing(c.error);
    const QString problem = FolderLocks::problem(tree.root());
    if (c.verdict == V::Broken) {
      EXPECT_TRUE(problem.contains(QDir::toNativeSeparators(tree.root()))) << qPrintable(problem);
      EXPECT_TRUE(problem.contains(QStringLiteral("NFS with its lock service"))) << qPrintable(problem);
    } else {
      EXPECT_TRUE(problem.isEmpty()) << qPrintable(problem);
    }
    EXPECT_TRUE(QDir(tree.root()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "the try leaves no file behind";
  }
  // This machine's own temporary folder locks.
  EXPECT_TRUE(FolderLocks::problem(tree.root()).isEmpty());
}

TableDecl wordsDecl() {
  TableDecl t;
  t.label = "Words";
  t.prefix = "WRD";
  t.version = 1;
  t.fields = {{"WRD:Number", LONG}, {"WRD:Word", STRING(20)}};
  t.finish();
  return t;
}

// SQLite takes a lock the folder refuses with ENOLCK as a busy file; after the wait the learner
// is told what is wrong with the folder, not that another user is working.
TEST(FolderLocks, AFileWhoseFolderTakesNoLocksIsNotReportedAsInUse) {
  test::DataTree tree;
  const TableDecl decl = wordsDecl();
  FileManager::setLockWaitMilliseconds(300);
  struct Case {
    const char* what;
    int error;
    bool namesFolder;
  } cases[] = {{"the folder has no lock service", ENOLCK, true}, {"another user holds the file", EAGAIN, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString name = QStringLiteral("Words%1.tps").arg(c.error);
    {
      Record buffer(decl);
      ErrorStatus status;
      FileManager made(decl, buffer, status, [name] { return name; });
      made.open();
      made.primeRecord();
      buffer.field("WRD:Word") = "first";
      ASSERT_EQ(made.insert(), Status::Ok);
      made.close();
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(tree.path(name)).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE records SET rid = rid;", nullptr, nullptr, nullptr), SQLITE_OK);
    FailingLocks failing(c.error);

    test::MessageBoxWatcher boxes;
    {
      // Opening the held file.
      Record buffer(decl);
      ErrorStatus status;
      FileManager held(decl, buffer, status, [name] { return name; });
      held.open();
      EXPECT_EQ(held.records(), 0);
      held.close();
    }
    const std::vector<ShownMessage> shown = boxes.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains(name)) << qPrintable(shown[0].text);
    EXPECT_EQ(shown[0].text.contains(QDir::toNativeSeparators(tree.root())), c.namesFolder) << qPrintable(shown[0].text);
    EXPECT_EQ(shown[0].id, c.namesFolder ? int(msg::ReadFailed) : FileInUseMessage) << qPrintable(shown[0].text);
    EXPECT_EQ(shown[0].level, LevelNotify) << "the program goes on";
    EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
  }
  FileManager::setLockWaitMilliseconds(10000);
}

}  // namespace
