// A part made when first needed: made once, before the first paint of the control it waits for,
// and never again, whichever comes first (the show, a fill asking for it, its own making).
#include "TestSupport.h"
#include "platform/window/MadeWhenShown.h"

#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace lexo;

namespace {

TEST(MadeWhenShown, APageIsMadeAsItIsFirstTurnedToBeforeItsFirstPaintAndOnce) {
  QStringList log;
  QTabWidget tabs;
  tabs.addTab(new QLabel(QStringLiteral("first")), QStringLiteral("First"));
  auto* page = new test::PaintNotingWidget(log);
  tabs.addTab(page, QStringLiteral("Second"));
  QLabel* made = nullptr;
  window::MadeWhenShown part([&] {
    log << QStringLiteral("made");
    made = new QLabel(QStringLiteral("made"), page);
    made->show();
  });
  part.makeWhenShown(page);
  tabs.resize(300, 200);
  tabs.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
  EXPECT_FALSE(part.made()) << "a page not shown is not made";

  for (int turn = 0; turn < 2; ++turn) {
    tabs.setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(QStringLiteral("paint")); }));
    tabs.setCurrentIndex(0);
  }
  EXPECT_EQ(log.count(QStringLiteral("made")), 1);
  EXPECT_EQ(log.first(), QStringLiteral("made")) << "made before the page's first paint";
  EXPECT_TRUE(made && made->isVisibleTo(page));
}

TEST(MadeWhenShown, MadeOnceWhoeverAsksFirst) {
  const struct Case {
    const char* what;
    bool shownFirst;
    bool askedAgainWhileMaking;
  } cases[] = {
      {"asked for before the control shows", false, false},
      {"the control shown, then asked for", true, false},
      {"its making asks for it again", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int makings = 0;
    window::MadeWhenShown* self = nullptr;
    window::MadeWhenShown part([&] {
      ++makings;
      if (c.askedAgainWhileMaking) self->ensure();
    });
    self = &part;
    QWidget control;
    part.makeWhenShown(&control);
    if (c.shownFirst) control.show();
    part.ensure();
    control.show();
    control.hide();
    control.show();
    EXPECT_TRUE(part.made());
    EXPECT_EQ(makings, 1);
  }
}

}  // namespace
