// Pictures by program path: decoded once, but a file changed, replaced or removed is seen anew.
#include "TestSupport.h"
#include "common/Pictures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace lexo;

namespace {

// Writes one picture file again and again under the same name and checks after each change that
// loadPicture shows the current state. The steps build on each other, so their order matters.
void writePicture(const QString& localPath, const QSize& size, Qt::GlobalColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  // PNG loses nothing, so the colour read back can be compared exactly.
  ASSERT_TRUE(image.save(localPath, "PNG"));
}

TEST(Pictures, AChangedOrRemovedFileIsReadAnew) {
  test::DataTree tree;
  ASSERT_TRUE(QDir(tree.root()).mkpath(QStringLiteral("ZVQ_Main/Icons")));
  const QString local = tree.path(QStringLiteral("ZVQ_Main/Icons/Probe.png"));
  const QString program = QStringLiteral("C:\\ZVQ_Main\\Icons\\Probe.png");
  // An ASSERT inside the helper leaves only the helper, so this wrapper is what ends the test.
  ASSERT_NO_FATAL_FAILURE(writePicture(local, QSize(8, 8), Qt::red));
  EXPECT_EQ(common::loadPicture(program).size(), QSize(8, 8));
  EXPECT_EQ(common::loadPicture(program).toImage().pixelColor(0, 0), QColor(Qt::red)) << "the same again";

  // Replaced by another picture of the same size: only its time tells.
  ASSERT_TRUE(QFile::remove(local));
  ASSERT_NO_FATAL_FAILURE(writePicture(local, QSize(8, 8), Qt::blue));
  QFile f(local);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  // Five seconds ahead, so the time differs even where the file system keeps coarse times.
  ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
  f.close();
  EXPECT_EQ(common::loadPicture(program).toImage().pixelColor(0, 0), QColor(Qt::blue));

  // Written now, the file is older than the blue one, so looking only for a later time would miss
  // it.
  ASSERT_NO_FATAL_FAILURE(writePicture(local, QSize(16, 4), Qt::green));
  EXPECT_EQ(common::loadPicture(program).size(), QSize(16, 4));

  ASSERT_TRUE(QFile::remove(local));
  EXPECT_TRUE(common::loadPicture(program).isNull()) << "a file gone shows nothing";
  EXPECT_TRUE(common::loadPicture(QStringLiteral("  ")).isNull());
}

}  // namespace
