// The one watcher for a window of the program on screen: its work runs once, at the first expose
// of a shown top-level window, before that window paints; never for a window that is not shown.
#include "TestSupport.h"
#include "platform/window/FirstExpose.h"

#include <QPainter>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace lexo;

namespace {

class PaintNotingWindow : public test::PaintNotingWidget {
 public:
  explicit PaintNotingWindow(QStringList& log) : PaintNotingWidget(log) { resize(120, 80); }
};

TEST(FirstExpose, WorkRunsOnceAtTheFirstWindowOnScreenBeforeItPaints) {
  QStringList log;
  window::FirstExpose watcher([&] { log << QStringLiteral("work"); });
  PaintNotingWindow hidden(log);
  hidden.winId();  // a native window that is never shown: no expose, no work
  QCoreApplication::processEvents();
  EXPECT_TRUE(watcher.waiting());

  PaintNotingWindow first(log);
  first.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
  ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(QStringLiteral("paint")); }));
  PaintNotingWindow second(log);
  second.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
  watcher.runNow();
  EXPECT_EQ(log.count(QStringLiteral("work")), 1) << log.join(u',').toStdString();
  EXPECT_EQ(log.first(), QStringLiteral("work")) << "before the first paint";
  EXPECT_FALSE(watcher.waiting());
}

TEST(FirstExpose, WorkAskedForBeforeAnyWindowRunsThenAndNotAgain) {
  int runs = 0;
  window::FirstExpose watcher([&] { ++runs; });
  watcher.runNow();
  QWidget w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(runs, 1);
}

}  // namespace
