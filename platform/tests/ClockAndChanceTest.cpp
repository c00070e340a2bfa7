// The driven clock fires timers in time order without waiting; the random source repeats per seed.
#include "platform/chance/RandomSource.h"
#include "platform/clock/ProgramClock.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace lexo {
namespace {

// The clock is one shared instance, so drive() before each test is paired with release() after it.
// TearDown runs even when an assertion has failed, so a driven clock does not carry over into the
// next test.
struct DrivenClock : ::testing::Test {
  void SetUp() override { ProgramClock::instance().drive(); }
  void TearDown() override { ProgramClock::instance().release(); }
};

TEST_F(DrivenClock, TimersFireInTimeOrderAndRepeatWithinOneStep) {
  auto& clock = ProgramClock::instance();
  const QDateTime start = clock.now();
  QStringList fired;
  ProgramTimer tick;
  // The handler reads the clock while it fires, so each entry shows the time the clock stood at
  // for that firing, not the end of the whole step.
  QObject::connect(&tick, &ProgramTimer::timeout, [&] { fired << QStringLiteral("tick@%1").arg(start.msecsTo(clock.now())); });
  tick.start(1000);
  ProgramTimer once;
  once.setSingleShot(true);
  QObject::connect(&once, &ProgramTimer::timeout, [&] { fired << QStringLiteral("once@%1").arg(start.msecsTo(clock.now())); });
  once.start(1500);

  clock.advance(999);
  EXPECT_TRUE(fired.isEmpty());
  // 999 + 2001 = 3000, so this one step holds four firings: tick must be due again after 1000 and
  // 2000, once falls between them at 1500, and a timer due exactly at the step's end still fires.
  clock.advance(2001);
  EXPECT_EQ(fired, (QStringList{"tick@1000", "once@1500", "tick@2000", "tick@3000"}));
  EXPECT_EQ(start.msecsTo(clock.now()), 3000);
  EXPECT_FALSE(once.isActive());
  EXPECT_TRUE(tick.isActive());

  tick.stop();
  clock.advance(5000);
  EXPECT_EQ(fired.size(), 4);
}

TEST_F(DrivenClock, ATimerStartedByAFiringTimerAndSingleShotsOnDestroyedContexts) {
  auto& clock = ProgramClock::instance();
  int chained = 0;
  ProgramTimer first;
  first.setSingleShot(true);
  ProgramTimer second;
  second.setSingleShot(true);
  // second is started at 100, in the middle of advance(200), and so falls due at 200. It counts
  // only if the clock looks for newly due timers after each firing.
  QObject::connect(&first, &ProgramTimer::timeout, [&] { second.start(100); });
  QObject::connect(&second, &ProgramTimer::timeout, [&] { ++chained; });
  first.start(100);
  clock.advance(200);
  EXPECT_EQ(chained, 1);

  int shots = 0;
  auto* context = new QObject;
  ProgramTimer::singleShot(50, context, [&] { ++shots; });
  // The context dies before its shot is due, which drops that shot. The one with a null context
  // still runs, so shots ends at 1, not 2.
  delete context;
  ProgramTimer::singleShot(50, nullptr, [&] { ++shots; });
  clock.advance(60);
  EXPECT_EQ(shots, 1);
}

TEST(RandomSource, OneSeedOneSequenceAndRangesHold) {
  auto& random = RandomSource::instance();
  auto draw = [&] {
    std::vector<int> values;
    for (int i = 0; i < 20; ++i) values.push_back(random.between(1, 6));
    return values;
  };
  random.seed(42);
  const auto firstRun = draw();
  random.seed(42);
  EXPECT_EQ(draw(), firstRun);
  for (int value : firstRun) {
    EXPECT_GE(value, 1);
    EXPECT_LE(value, 6);
  }
  EXPECT_EQ(random.between(3, 3), 3);
  EXPECT_EQ(random.between(1, 0), 1);  // an empty range gives its low end
  EXPECT_FALSE(random.oneIn(0));
  random.seed(std::nullopt);
}

}  // namespace
}  // namespace lexo
