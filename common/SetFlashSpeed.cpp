/*
 * Works in two steps: SetFlashSpeed picks the times and caption for a game's speed level, and
 * answerTimeFor then stretches an answer time by word type and carried seconds. No state is kept
 * between calls. Both steps end in clampedSeconds, so neither hands on a value out of range.
 */
#include "SetFlashSpeed.h"

#include "dictionary/GameTables.h"
#include "platform/text/Text.h"

#include <algorithm>

namespace lexo::common {

namespace {
struct Level {
  int level;
  const char* caption;
};
// The switch below takes captions by position, not by the level field, so the rows must keep this
// order.
constexpr Level Levels[] = {{1, "Slow"}, {2, "Medium"}, {3, "Fast"}};
}  // namespace

int clampedSeconds(long long value) { return int(std::clamp<long long>(value, 0, MaxSeconds)); }

FlashSpeed SetFlashSpeed(const dictionary::GamesConfigDefaultsRecord& game) {
  const auto& g = game;
  FlashSpeed speed;
  switch (int(g.FLASHSPEED.toInt())) {
    case 2:
      speed = {int(g.FLASHMEDIUM.toInt()), int(g.ANSWERMEDIUM.toInt()), QString::fromLatin1(Levels[1].caption)};
      break;
    case 3:
      speed = {int(g.FLASHFAST.toInt()), int(g.ANSWERFAST.toInt()), QString::fromLatin1(Levels[2].caption)};
      break;
    case 1:
      speed = {int(g.FLASHSLOW.toInt()), int(g.ANSWERSLOW.toInt()), QString::fromLatin1(Levels[0].caption)};
      break;
    default:
      speed = {int(g.FLASHSLOW.toInt()), int(g.ANSWERSLOW.toInt()), QStringLiteral("Basic")};
      break;
  }
  // Clamping after the switch covers all four branches; a negative stored time becomes 0.
  speed.flashTime = clampedSeconds(speed.flashTime);
  speed.answerTime = clampedSeconds(speed.answerTime);
  return speed;
}

int answerTimeFor(int answerTime, const QString& wordType, bool tripleUndefined, bool doublePhrases,
                  int carriedSeconds) {
  const QString type = text::clipped(wordType);
  long long seconds = answerTime;
  if (type == QLatin1String("ZZZ")) {
    if (tripleUndefined) seconds *= 3;
  } else if (type == QLatin1String("AAA") || type == QLatin1String("PHR")) {
    if (doublePhrases) seconds *= 2;
  }
  // Carried seconds are added after the factor and so are not multiplied: 20 seconds tripled with
  // 5 carried give 65, not 75.
  return clampedSeconds(seconds + carriedSeconds);
}

int answerTimeFor(const dictionary::GamesConfigDefaultsRecord& game, int answerTime, const QString& wordType,
                  int carriedSeconds) {
  const auto& g = game;
  return answerTimeFor(answerTime, wordType, g.TRIPLEFLASH.toInt() == 1, g.DOUBLEFLASHPHRASES.toInt() == 1,
                       carriedSeconds);
}

}  // namespace lexo::common
