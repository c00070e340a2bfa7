// A maximised window behind another maximised window gives its image back and paints again, in
// full, as soon as it can be seen.
#include "platform/window/CoveredWindows.h"

#include <QApplication>
#include <QBackingStore>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace lexo;

namespace {

class CoveredWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override { CoveredWindows::install(); }
  void TearDown() override { CoveredWindows::remove(); }

  static std::unique_ptr<QWidget> window(const char* text, bool maximised) {
    auto w = std::make_unique<QWidget>();
    new QLabel(QString::fromLatin1(text), w.get());
    if (maximised) w->showMaximized();
    else w->setGeometry(40, 40, 200, 100), w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QApplication::processEvents();
    return w;
  }
  static bool holdsFullImage(QWidget* w) {
    QApplication::processEvents();
    return w->updatesEnabled() && w->backingStore() && w->backingStore()->size() == w->size();
  }
};

}  // namespace

TEST_F(CoveredWindowsTest, ACoveredMaximisedWindowLetsGoOfItsImageUntilItCanBeSeenAgain) {
  auto frame = window("frame", true);
  ASSERT_TRUE(holdsFullImage(frame.get()));

  // A small window and a popup cover nothing.
  auto small = window("small", false);
  EXPECT_FALSE(CoveredWindows::isReleased(frame.get()));
  QMenu menu;
  menu.addAction(QStringLiteral("item"));
  menu.popup(QPoint(0, 0));
  QApplication::processEvents();
  EXPECT_FALSE(CoveredWindows::isReleased(frame.get()));
  menu.close();
  small->close();

  // The maximised hub covers it: no image, no painting.
  auto hub = window("hub", true);
  EXPECT_TRUE(CoveredWindows::isReleased(frame.get()));
  EXPECT_FALSE(frame->updatesEnabled());
  EXPECT_LE(frame->backingStore()->size().width(), 1);
  EXPECT_TRUE(holdsFullImage(hub.get())) << "the window on top keeps its own";

  // Brought to the front, it paints in full; the hub activated again covers it again.
  QApplication::setActiveWindow(frame.get());
  QApplication::processEvents();
  EXPECT_FALSE(CoveredWindows::isReleased(frame.get()));
  EXPECT_TRUE(holdsFullImage(frame.get()));
  QApplication::setActiveWindow(hub.get());
  QApplication::processEvents();
  EXPECT_TRUE(CoveredWindows::isReleased(frame.get()));

  // The hub made smaller uncovers it.
  hub->showNormal();
  hub->setGeometry(10, 10, 300, 200);
  QApplication::processEvents();
  EXPECT_FALSE(CoveredWindows::isReleased(frame.get()));
  EXPECT_TRUE(holdsFullImage(frame.get()));

  // Closing the hub when it covers it again gives the frame back its image.
  hub->showMaximized();
  QApplication::setActiveWindow(hub.get());
  QApplication::processEvents();
  ASSERT_TRUE(CoveredWindows::isReleased(frame.get()));
  hub->close();
  EXPECT_FALSE(CoveredWindows::isReleased(frame.get()));
  EXPECT_TRUE(holdsFullImage(frame.get()));
  const QImage shot = frame->grab().toImage();
  EXPECT_EQ(shot.size(), frame->size());
}
