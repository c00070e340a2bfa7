// Readable in any theme: colours asked for keep their hue but stand out from their background,
// wallpapers bring a readable text colour, and the drawn icons exist at every size.
#include "platform/window/Theme.h"

#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace lexo;

namespace {

TEST(Theme, AskedColoursAreMadeReadableOnTheirBackground) {
  const QColor light(240, 240, 240), dark(45, 45, 48);
  const struct {
    const char* what;
    QColor wanted, background;
    // True where the wanted colour already reaches 4.5 and must come back exactly; false demands a
    // different colour.
    bool unchanged;
  } cases[] = {
      {"blue on light stays", QColor(Qt::blue), light, true},
      {"blue on dark is lightened", QColor(Qt::blue), dark, false},
      {"dark red on dark is lightened", QColor(0x8b, 0, 0), dark, false},
      {"red on light is darkened a little", QColor(Qt::red), light, false},  // pure red on near white is below 4.5
      {"yellow on white is darkened", QColor(Qt::yellow), QColor(Qt::white), false},
      {"black on black becomes white", QColor(Qt::black), QColor(Qt::black), false},
  };
  for (const auto& c : cases) {
    const QColor got = theme::readable(c.wanted, c.background);
    EXPECT_GE(theme::contrast(got, c.background), 4.5) << c.what;
    EXPECT_EQ(got == c.wanted, c.unchanged) << c.what;
    // Greys have no hue (Qt reports -1), so the black on black row, which ends in white, skips
    // this check. The 2 degrees of tolerance absorb rounding in the conversion between RGB and
    // HSL.
    if (c.wanted.hslSaturation() > 0 && got.hslSaturation() > 0) {
      EXPECT_NEAR(got.hslHue(), c.wanted.hslHue(), 2) << c.what << ": keeps its hue";
    }
  }
}

TEST(Theme, TextOnAWallpaperReadsOnTheWallpapersColour) {
  QPixmap lightWallpaper(64, 64);
  lightWallpaper.fill(QColor(235, 240, 250));
  QLabel label(QStringLiteral("In List:"));
  QPalette dark = label.palette();
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));  // a dark theme's light text
  label.setPalette(dark);
  // Set after the palette, so the call has to replace the light text: 230 grey on this wallpaper
  // has a contrast of only about 1.1.
  theme::setWallpaper(&label, lightWallpaper);
  EXPECT_TRUE(label.autoFillBackground());
  EXPECT_GE(theme::contrast(label.palette().color(QPalette::WindowText), QColor(235, 240, 250)), 4.5);
}

TEST(Theme, DrawnIconsExistAtEverySizeAndDiffer) {
  const theme::Drawn all[] = {theme::Drawn::Rabbit, theme::Drawn::Turtle, theme::Drawn::Tick, theme::Drawn::Cross};
  QList<QImage> seen;
  for (theme::Drawn d : all) {
    const QIcon icon = theme::drawnIcon(d);
    ASSERT_FALSE(icon.isNull());
    // QIcon may hand back a smaller pixmap than requested but does not scale one up, so an icon
    // holding only 16 pixels would fail at 32 and 64.
    for (int size : {16, 32, 64}) EXPECT_EQ(icon.pixmap(size, size).width(), size);
    const QImage image = icon.pixmap(32, 32).toImage();
    // QImage compares by pixel content, so each icon is checked against those drawn before it, six
    // pairs for the four.
    EXPECT_FALSE(seen.contains(image));
    seen << image;
  }
}

}  // namespace
