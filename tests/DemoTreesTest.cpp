// The demo trees the tests copy: each copy holds the generator's tree of its kind, and a test that
// changes its copy changes neither the cached tree nor another test's copy.
#include "DemoTrees.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using lexo::test::copyDemoTree;
using lexo::test::DemoTreeKind;

// Answers 0 for a missing file as well as for an empty one, so two absent files would compare as
// equal.
qint64 sizeOf(const QTemporaryDir& dir, const QString& file) { return QFileInfo(dir.filePath(file)).size(); }

TEST(DemoTreeCopies, EachCopyIsTheGeneratorsTreeOfItsKindAndStaysTheTestsOwn) {
  const QString registerFile = QStringLiteral("ZVQ_Main/UStu.dat");
  const QString spokenLine = QStringLiteral("ZVQ_Main/LexoBook/D%1AA1.wav").arg(lexo::test::SpokenDemoLesson);
  QTemporaryDir first, second, spoken;
  ASSERT_TRUE(copyDemoTree(first.path()));
  ASSERT_TRUE(copyDemoTree(second.path()));
  ASSERT_TRUE(copyDemoTree(spoken.path(), DemoTreeKind::Spoken));
  for (const char* file : {"ZVQ_Main/UStu.dat", "ZVQ_Main/WaloMain.fil", "ZVQ_Main/LexoMain/MultiMes.tps",
                           "ZVQ_Main/LexoMain/BookLes.tps", "ZVQ_Main/LexoMain/DI1.tps"})
    for (const QTemporaryDir* tree : {&first, &spoken})
      EXPECT_TRUE(QFileInfo(tree->filePath(QLatin1String(file))).isFile()) << file;
  EXPECT_FALSE(QFileInfo::exists(first.filePath(spokenLine))) << "the quiet tree speaks nothing";
  EXPECT_TRUE(QFileInfo(spoken.filePath(spokenLine)).isFile()) << "the spoken tree speaks its lesson";

  // Measured before the change. It must be above zero, or the comparisons below would also pass
  // with the file missing from every copy.
  const qint64 size = sizeOf(first, registerFile);
  ASSERT_GT(size, 0);
  {
    // Appending keeps the old bytes and makes this copy 17 bytes longer, so a file shared between
    // copies would show up as size + 17. The end of the block destroys the QFile, which closes it
    // and flushes the write before the other sizes are read.
    QFile changed(first.filePath(registerFile));
    ASSERT_TRUE(changed.open(QIODevice::Append));
    ASSERT_EQ(changed.write("changed by a test"), 17);
  }
  EXPECT_EQ(sizeOf(second, registerFile), size) << "another test's copy";
  QTemporaryDir later;
  ASSERT_TRUE(copyDemoTree(later.path()));
  EXPECT_EQ(sizeOf(later, registerFile), size) << "the next copy comes from the unchanged tree";
}

}  // namespace
