// A part made when first needed: made once, before the first paint of the control it waits for,
// and never again, whichever comes first (the show, a fill asking for it, its own making); again
// after a reset; one per page where a sheet's pages are each made when first turned to.
#include "TestSupport.h"
#include "platform/window/MadeWhenShown.h"

#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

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

// A part that goes stale is made again after a reset: at once when asked for, at the next show
// of the control watched after the reset (at once when it shows already), never before.
TEST(MadeWhenShown, AResetPartIsMadeAgainAtTheNextNeed) {
  const struct Case {
    const char* what;
    bool shownAtReset;
    bool watchAfterReset;
    bool askAfterReset;
    int makingsBeforeShow;
    int makingsAfterShow;
  } cases[] = {
      {"asked for after the reset", false, false, true, 2, 2},
      {"watched, hidden: made at the next show", false, true, false, 1, 2},
      {"watched, showing: made at once", true, true, false, 2, 2},
      {"neither asked for nor watched: not made again", true, false, false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int makings = 0;
    window::MadeWhenShown part([&] { ++makings; });
    QWidget control;
    part.makeWhenShown(&control);
    control.show();
    ASSERT_EQ(makings, 1);
    if (!c.shownAtReset) control.hide();
    part.reset();
    EXPECT_FALSE(part.made());
    if (c.watchAfterReset) part.makeWhenShown(&control);
    if (c.askAfterReset) part.ensure();
    EXPECT_EQ(makings, c.makingsBeforeShow);
    control.hide();
    control.show();
    EXPECT_EQ(makings, c.makingsAfterShow);
  }
}

// One part per page: each made once, when its own page is first needed, and none outside the
// pages; a making that asks for another page makes that one too, each once.
TEST(MadeWhenShown, EachPageIsMadeOnceWhenItselfIsNeeded) {
  const struct Case {
    const char* what;
    std::vector<int> asked;
    std::vector<int> made;  // in the order made
  } cases[] = {
      {"one page", {2}, {2}},
      {"asked twice", {1, 1, 1}, {1}},
      {"outside the pages", {-1, 3}, {}},
      {"page 0 asks for page 1 as it is made", {0}, {0, 1}},
      {"several, each once", {2, 0, 2, 1}, {2, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> made;
    window::MadeWhenShownEach* self = nullptr;
    window::MadeWhenShownEach pages(3, [&](int n) {
      made.push_back(n);
      if (n == 0) self->ensure(1);
    });
    self = &pages;
    for (int n : c.asked) pages.ensure(n);
    EXPECT_EQ(made, c.made);
    for (int n = -1; n <= 3; ++n)
      EXPECT_EQ(pages.made(n), std::find(made.begin(), made.end(), n) != made.end()) << n;
  }
  // Watched: made as its own page is turned to, before that page's first paint.
  std::array<QStringList, 3> logs;
  QTabWidget tabs;
  std::vector<test::PaintNotingWidget*> shown;
  for (int n = 0; n < 3; ++n) {
    shown.push_back(new test::PaintNotingWidget(logs[size_t(n)]));
    tabs.addTab(shown.back(), QString::number(n));
  }
  window::MadeWhenShownEach pages(3, [&](int n) { logs[size_t(n)] << QStringLiteral("made"); });
  for (int n = 0; n < 3; ++n) pages.makeWhenShown(n, shown[size_t(n)]);
  tabs.resize(300, 200);
  tabs.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
  EXPECT_TRUE(pages.made(0)) << "the page shown at opening";
  EXPECT_FALSE(pages.made(1));
  EXPECT_FALSE(pages.made(2));
  tabs.setCurrentIndex(2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return logs[2].contains(QStringLiteral("paint")); }));
  EXPECT_EQ(logs[2].first(), QStringLiteral("made")) << "made before the page's first paint";
  EXPECT_EQ(logs[2].count(QStringLiteral("made")), 1);
  EXPECT_FALSE(pages.made(1));
}

}  // namespace
