// Speed levels, answer times per word type and the countdown, on a real game settings record.
#include "common/SetFlashSpeed.h"
#include "dictionary/GameTables.h"

#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::common;

namespace {

void setLevels(dictionary::GamesConfigDefaultsRecord& g, int level) {
  g.FLASHSPEED = level;
  g.FLASHSLOW = 30;
  g.FLASHMEDIUM = 20;
  g.FLASHFAST = 10;
  g.ANSWERSLOW = 15;
  g.ANSWERMEDIUM = 10;
  g.ANSWERFAST = 5;
}

TEST(SetFlashSpeed, LevelsGiveTheirTimesAndCaptions) {
  struct Case {
    int level;
    int flash, answer;
    const char* caption;
  } cases[] = {
      {1, 30, 15, "Slow"}, {2, 20, 10, "Medium"}, {3, 10, 5, "Fast"},
      // the levels the form cannot choose, and a record never set
      {4, 30, 15, "Basic"}, {5, 30, 15, "Basic"}, {0, 30, 15, "Basic"},
  };
  for (const Case& c : cases) {
    dictionary::GamesConfigDefaultsRecord g;
    setLevels(g, c.level);
    const FlashSpeed s = SetFlashSpeed(g);
    EXPECT_EQ(s.flashTime, c.flash) << c.level;
    EXPECT_EQ(s.answerTime, c.answer) << c.level;
    EXPECT_EQ(s.caption, QString::fromLatin1(c.caption)) << c.level;
  }
}

TEST(SetFlashSpeed, AnswerTimeByWordType) {
  struct Case {
    int answer;
    const char* type;
    bool triple, twice;
    int carried;
    int expected;
  } cases[] = {
      {10, "ZZZ", true, false, 0, 30},
      {10, "ZZZ", false, true, 0, 10},
      {10, "AAA", false, true, 0, 20},
      {10, "PHR", true, true, 0, 20},
      {10, "PHR", true, false, 0, 10},
      {10, "NOU", true, true, 0, 10},
      {10, "zzz", true, true, 0, 10},  // the code compares exactly
      {10, "ZZZ  ", true, false, 0, 30},
      // times above a byte stay at the longest time instead of wrapping (300 would give 44 s)
      {100, "ZZZ", true, false, 0, 255},
      {100, "PHR", false, true, 0, 200},
      {200, "NOU", false, false, 100, 255},
      // the test's carried seconds
      {10, "NOU", false, false, 4 + 1, 15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(answerTimeFor(c.answer, QString::fromLatin1(c.type), c.triple, c.twice, c.carried), c.expected)
        << c.answer << " " << c.type;
  }
  dictionary::GamesConfigDefaultsRecord g;
  setLevels(g, 1);
  g.TRIPLEFLASH = 1;
  g.DOUBLEFLASHPHRASES = 0;
  EXPECT_EQ(answerTimeFor(g, 90, QStringLiteral("ZZZ")), 255);
  EXPECT_EQ(answerTimeFor(g, 90, QStringLiteral("AAA")), 90);
}

TEST(SetFlashSpeed, CountdownEndsAtZeroAndAZeroStartHasEnded) {
  Countdown c;
  c.start(3);
  EXPECT_FALSE(c.tick());
  EXPECT_FALSE(c.tick());
  EXPECT_TRUE(c.tick());
  EXPECT_EQ(c.left(), 0);

  c.start(0);  // used to run 256 ticks
  EXPECT_TRUE(c.ended());
  EXPECT_TRUE(c.tick());

  c.start(1000);
  EXPECT_EQ(c.left(), MaxSeconds);
}

}  // namespace
