// A picture as a fixed-size label shows it: read near the label's size, it is the picture read
// whole, up to a rounding, at the label's size; a file that gives no picture gives none either way.
// A window's opening picture follows its first paint, the latest asked for winning.
#include "platform/window/LabelPicture.h"

#include "platform/window/AfterFirstPaint.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <functional>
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

// A window with two picture frames, as the readers and the translator's browse have.
struct FramedWindow {
  FramedWindow() {
    window.resize(200, 100);
    rectangular = new QLabel(&window);
    rectangular->setGeometry(0, 0, 40, 30);
    sideways = new QLabel(&window);
    sideways->setGeometry(50, 0, 30, 40);
  }
  QWidget window;
  QPointer<QLabel> rectangular, sideways;
};

// The colour the label shows; none without a picture.
QColor shownColour(const QLabel* label) {
  const QImage shown = label->pixmap().toImage();
  return shown.isNull() ? QColor() : shown.pixelColor(shown.rect().center());
}

void showScaled(QLabel* label, const QString& file) { label->setPixmap(pictureScaledFor(label, file)); }

TEST(LabelPicture, TheOpeningPictureFollowsTheFirstPaintAndTheLatestAskedForWins) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString red = dir.filePath(QStringLiteral("red.png")), blue = dir.filePath(QStringLiteral("blue.png"));
  for (const auto& [file, colour] : {std::pair{red, Qt::red}, std::pair{blue, Qt::blue}}) {
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(file));
  }
  struct Case {
    const char* what;
    bool shownBefore;  // the window has painted before the pictures are asked for
    std::function<void(FramedWindow&)> ask;
    QColor rectangular, sideways;  // what each frame shows in the end (none: no picture)
  };
  const Case cases[] = {
      {"asked for before the paint", false,
       [&](FramedWindow& f) { showPictureAfterFirstPaint(&f.window, f.rectangular, red, showScaled); }, Qt::red, {}},
      {"a second picture asked for before the paint wins", false,
       [&](FramedWindow& f) {
         showPictureAfterFirstPaint(&f.window, f.rectangular, red, showScaled);
         showPictureAfterFirstPaint(&f.window, f.rectangular, blue, showScaled);
       },
       Qt::blue, {}},
      {"the other frame's picture asked for later wins", false,
       [&](FramedWindow& f) {
         showPictureAfterFirstPaint(&f.window, f.rectangular, red, showScaled);
         showPictureAfterFirstPaint(&f.window, f.sideways, blue, showScaled);
       },
       {}, Qt::blue},
      {"no picture asked for later drops the waiting one", false,
       [&](FramedWindow& f) {
         showPictureAfterFirstPaint(&f.window, f.rectangular, red, showScaled);
         showPictureAfterFirstPaint(&f.window, nullptr, QString(), showScaled);
       },
       {}, {}},
      {"the label gone before the paint", false,
       [&](FramedWindow& f) {
         showPictureAfterFirstPaint(&f.window, f.rectangular, red, showScaled);
         delete f.rectangular;
       },
       {}, {}},
      {"asked for after the paint", true,
       [&](FramedWindow& f) { showPictureAfterFirstPaint(&f.window, f.sideways, blue, showScaled); }, {}, Qt::blue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FramedWindow f;
    if (c.shownBefore) {
      f.window.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    }
    c.ask(f);
    if (!c.shownBefore) {
      for (QLabel* label : {f.rectangular.data(), f.sideways.data()})
        EXPECT_TRUE(!label || label->pixmap().isNull()) << "nothing is decoded before the first paint";
      f.window.show();
      ASSERT_TRUE(QTest::qWaitFor([&] { return !fillPending(&f.window); }, 5000));
    }
    // Asked for once the window has painted, the picture is there at once, with no turn of the loop.
    if (f.rectangular) {
      EXPECT_EQ(shownColour(f.rectangular), c.rectangular);
    }
    EXPECT_EQ(shownColour(f.sideways), c.sideways);
  }
}

}  // namespace
}  // namespace lexo::window
