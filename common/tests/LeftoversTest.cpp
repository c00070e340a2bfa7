// Leftovers of a killed run are removed at the next start, and nothing else is.
#include "TestSupport.h"
#include "dictionary/Dictionary.h"
#include "platform/tables/Crypto.h"
#include "common/Leftovers.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace lexo;

namespace {

// Builds a small tree for each row, with a register and one candidate file of a chosen age, runs
// removeLeftovers once and checks both the disk and the returned list. A file goes only if its
// name has a leftover's form and it is older than the given start time. Register copies also need
// a register that can be read.
void write(const QString& path, const QByteArray& bytes, const QDateTime& when) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  // Closed first, so that no later flush of buffered bytes moves the time again. ReadWrite keeps
  // the content, where WriteOnly alone would empty the file.
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

TEST(Leftovers, OnlyTheProgramsOwnOlderLeftoversGoAndARegisterCopyOnlyWhenTheRegisterReads) {
  const QDateTime start = QDateTime::currentDateTime();
  const QDateTime before = start.addSecs(-600);
  const QDateTime after = start.addSecs(5);
  const QByteArray sealed =
      tables::crypto::seal("SQLite format 3", dictionary::RegistrationNeuTable().ownerPassword).value();
  struct Case {
    const char* what;
    bool registerReads;
    const char* file;  // in the register's folder, or in "MyLexo/"
    QDateTime when;
    bool removed;
  };
  // "backup" has six characters just like "Xy3k9Q", so the length of the ending alone must not
  // decide. For recordings the leading dot separates an unfinished one from a finished one.
  const Case cases[] = {
      {"copy of a write that was killed", true, "UStu.dat.Xy3k9Q", before, true},
      {"copy being written by a program running now", true, "UStu.dat.Ab12Cd", after, false},
      {"copy while the register does not read", false, "UStu.dat.Xy3k9Q", before, false},
      {"a person's copy", true, "UStu.dat.backup", before, false},
      {"another file", true, "UStu.dat.old", before, false},
      {"unfinished recording", true, "MyLexo/.recording-aB3dE9.wav", before, true},
      {"recording running now", true, "MyLexo/.recording-aB3dE9.wav", after, false},
      {"a learner's recording", true, "MyLexo/recording-aB3dE9.wav", before, false},
      {"unfinished recording in a learner's own folder", true, "MyLexo/7/.recording-aB3dE9.wav", before, true},
      {"recording running now in a learner's own folder", true, "MyLexo/7/.recording-aB3dE9.wav", after, false},
      {"a learner's take in his own folder", true, "MyLexo/7/D1AA1.wav", before, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::DataTree tree;
    QDir().mkpath(tree.path("ZVQ_Main/MyLexo"));
    const QString reg = tree.path("ZVQ_Main/UStu.dat");
    write(reg, c.registerReads ? sealed : QByteArray("LXSEAL01") + QByteArray(100, 'x'), before);
    const QString leftover = tree.path(QStringLiteral("ZVQ_Main/") + QLatin1String(c.file));
    QDir().mkpath(QFileInfo(leftover).absolutePath());
    // Every candidate holds the same sealed bytes, even the recordings, so rows differ by name,
    // age and register, not by content.
    write(leftover, sealed, c.when);
    const QStringList removed = common::removeLeftovers(reg, tree.path("ZVQ_Main/MyLexo"), start);
    EXPECT_EQ(!QFileInfo::exists(leftover), c.removed);
    EXPECT_EQ(removed, c.removed ? QStringList{QFileInfo(leftover).absoluteFilePath()} : QStringList{});
    // The register is itself older than the start and must stay, readable or not.
    EXPECT_TRUE(QFileInfo::exists(reg));
  }
}

}  // namespace
