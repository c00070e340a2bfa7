// A window whose caption would be cut in its title bar is widened, as far as its screen allows;
// a window wide enough for its caption is left alone (most are, and they are settled without
// loading the title bar's bold font).  The offscreen platform's screen stands for the learner's.
#include "platform/window/ScreenFit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace lexo;

namespace {

int boldCaptionWidth(const QString& caption) {
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(caption);
}

TEST(CaptionFit, NarrowWindowsWidenToTheirCaptionWithinTheScreen) {
  const int room = QGuiApplication::primaryScreen()->availableGeometry().width() - screenfit::frameAllowance().left() -
                   screenfit::frameAllowance().right();
  const QString longCaption = QStringLiteral("Vocabulary of the sub-theme, lesson 12: words to translate and record");
  struct Case {
    const char* what;
    QString caption;
    int width;
    int expected;  // -1: as wide as the caption needs, bounded by the screen
  };
  const Case cases[] = {
      {"short caption, wide window", QStringLiteral("Translater"), 600, 600},
      {"no caption, room for the title-bar buttons", QString(), 120, -1},
      {"long caption, narrow window", longCaption, 200, -1},
      {"long caption, window just too narrow", longCaption, boldCaptionWidth(longCaption) + 150, -1},
      {"caption wider than the screen", longCaption + longCaption + longCaption, 200, room},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = std::make_unique<QWidget>();
    w->setWindowTitle(c.caption);
    w->resize(c.width, 150);
    screenfit::fitCaption(w.get());
    const int expected = c.expected >= 0 ? c.expected : std::min(boldCaptionWidth(c.caption) + 160, room);
    EXPECT_EQ(w->width(), expected);
    EXPECT_EQ(w->height(), 150);
  }
}

TEST(CaptionFit, AFixedSizeWindowKeepsItsWidth) {
  const QString caption = QStringLiteral("A caption far longer than the window it names, by any font");
  QWidget fixed;
  fixed.setWindowTitle(caption);
  fixed.setFixedSize(180, 120);
  screenfit::fitCaption(&fixed);
  EXPECT_EQ(fixed.width(), 180);
}

}  // namespace
