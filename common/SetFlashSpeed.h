// Speed levels and answer times of the timed exercises (flash cards, the vocabulary test, the word
// games): how long a card stays and how long the learner has to answer, from one game's settings
// record (GamesConfigDefaults), and the countdown that runs the answer time down.
//
// What must stay true:
// - Levels 1, 2, 3 take the slow, medium and fast times with their captions; every other level
//   (0, 4 and 5 included) takes the slow times with the caption "Basic".
// - Times are plain whole numbers: a scaled answer time or one with carried seconds is kept at
//   MaxSeconds instead of wrapping (a stored 100 tripled is 255 seconds, not 44).
// - A countdown is decremented before it is tested and ends at 0; one that starts at 0 (or below)
//   has ended before its first tick instead of running 256 ticks.
#pragma once

#include <QString>

namespace lexo::dictionary {
struct GamesConfigDefaultsRecord;
}

namespace lexo::common {

// The longest time a card or an answer can be given, in ticks or seconds.
inline constexpr int MaxSeconds = 255;

struct FlashSpeed {
  int flashTime = 0;   // ticks of a tenth of a second a word or picture card stays
  int answerTime = 0;  // seconds the learner has to answer, before the word-type factor
  QString caption;     // "Slow", "Medium", "Fast" or "Basic"
};

// The times and caption of the record's speed level (GAMC:FLASHSPEED).
FlashSpeed SetFlashSpeed(const dictionary::GamesConfigDefaultsRecord& game);

// The answer time of a drawn word: tripled for "ZZZ" when GAMC:TRIPLEFLASH is 1, doubled for
// "AAA" and "PHR" when GAMC:DOUBLEFLASHPHRASES is 1 (word type compared exactly after trailing
// blanks are cut), plus the seconds carried over; kept within 0 .. MaxSeconds.
int answerTimeFor(const dictionary::GamesConfigDefaultsRecord& game, int answerTime, const QString& wordType,
                  int carriedSeconds = 0);
// The same with the two switches given directly (the record's values).
int answerTimeFor(int answerTime, const QString& wordType, bool tripleUndefined, bool doublePhrases,
                  int carriedSeconds = 0);

// A whole number kept within 0 .. MaxSeconds.
int clampedSeconds(long long value);

// One countdown: started with a number of ticks, decremented by each tick and ended at 0.
class Countdown {
 public:
  void start(int ticks) { left_ = clampedSeconds(ticks); }
  // Counts one tick; true when the countdown has now ended (also when it had already ended).
  bool tick() {
    if (left_ > 0) --left_;
    return left_ == 0;
  }
  bool ended() const { return left_ <= 0; }
  int left() const { return left_; }
  void stop() { left_ = 0; }

 private:
  int left_ = 0;
};

}  // namespace lexo::common
