// A picture as a fixed-size label shows it: read near the label's size, it is the picture read
// whole, up to a rounding, at the label's size; a file that gives no picture gives none either way.
#include "platform/window/LabelPicture.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lexo::window {
namespace {

// A photo-like picture: a shading across and sharp shapes off the centre, so a picture shifted,
// mirrored, squeezed or in the wrong colours shows in the comparison.
QImage photo(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient shade(0, 0, size.width(), size.height());
  shade.setColorAt(0, QColor(240, 200, 40));
  shade.setColorAt(1, QColor(20, 60, 160));
  p.fillRect(image.rect(), shade);
  p.fillRect(QRect(0, 0, size.width() / 3, size.height() / 2), QColor(200, 30, 30));
  p.setBrush(QColor(30, 160, 60));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRect(size.width() / 2, size.height() / 2, size.width() / 3, size.height() / 3));
  return image;
}

// The mean difference of the two pictures' channels, from 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int column = 0; column < x.width(); ++column) {
      const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (3.0 * x.width() * x.height());
}

TEST(LabelPicture, ReadNearItsSizeThePictureIsTheWholeOneAtTheLabelsSize) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    const char* file;
    QSize picture;
    QSize label;
  };
  const Case cases[] = {
      {"word.jpg", {320, 240}, {42, 42}},     // decoded at a quarter
      {"poster.jpg", {1024, 768}, {42, 42}},  // at an eighth
      {"wide.jpg", {320, 240}, {120, 30}},    // not the picture's proportions
      {"icon.jpg", {30, 20}, {42, 42}},       // smaller than the label: whole, then enlarged
      {"word.png", {320, 240}, {42, 42}},     // a format read whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = dir.filePath(QLatin1String(c.file));
    ASSERT_TRUE(photo(c.picture).save(path, nullptr, 90));
    QLabel label;
    label.setFixedSize(c.label);
    const QPixmap whole = pictureScaledFor(&label, path, Decoding::Whole);
    const QPixmap near = pictureScaledFor(&label, path, Decoding::NearSize);
    ASSERT_FALSE(near.isNull());
    EXPECT_EQ(near.size(), c.label);
    EXPECT_LT(meanDifference(near.toImage(), whole.toImage()), 2.0);
  }
}

TEST(LabelPicture, AFileThatGivesNoPictureGivesAnEmptyOneReadEitherWay) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString notAPicture = dir.filePath(QStringLiteral("notes.jpg"));
  QFile text(notAPicture);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a picture");
  text.close();
  QLabel label;
  label.setFixedSize(42, 42);
  for (const QString& path : {QString(), dir.filePath(QStringLiteral("missing.jpg")), notAPicture, dir.path()})
    for (const Decoding decoding : {Decoding::Whole, Decoding::NearSize})
      EXPECT_TRUE(pictureScaledFor(&label, path, decoding).isNull()) << path.toStdString() << " " << int(decoding);
}

}  // namespace
}  // namespace lexo::window
