// Funnels and Buckets' rules without its windows: the speed step, the countdown of each play
// option, the five answers with the right slot, the scramble, the answer taken from a typed key,
// the falling positions and the score.
//
// What must stay true:
// - Every draw comes from the program's random source, in the order the game makes them.
// - A falling step divides by the answer time, which the settings may hold as 0: the step uses at
//   least 1, so a zero time never divides by zero.
// - Nothing is deducted for a wrong answer; a right one adds the level's points to the bonus.
#pragma once

#include <QString>
#include <array>
#include <functional>

namespace lexo::games {

// The play options, by the value of the option control.
enum class PlayOption { SelectWord = 0, FallingWords = 1, ShootWrong = 2, Scramble = 4 };

struct FunnelsSpeed {
  QString caption;
  int answerTime = 0;
  int points = 0;
};
// Level 1 to 3 takes that level's answer time and points; any other level is "Basic" with the
// slow ones.
FunnelsSpeed funnelsSpeedStep(int level, const std::array<int, 3>& answer, const std::array<int, 3>& points);

// The countdown's start: the answer time, one and a half times it for Scramble (fraction
// dropped), twice it for Shoot Wrong.
int countdownStart(PlayOption option, int answerTime);

// The words one press of "Next" plays: the words per press, never more than are left.
int wordsThisPress(int wordsPerPress, int left);

// The five answers offered and which of them (1 to 5) is the right one.
struct Answers {
  std::array<QString, 5> text;
  int rightSlot = 0;
};
// Each answer is the learn text of a pair drawn independently (drawPair); when one already equals
// the learn text, the first such is the right slot, else a slot RANDOM(1, 5) takes the learn text.
Answers fillAnswers(const QString& learn, const std::function<QString()>& drawPair);

// The learn text's characters taken out one by one at random places and written left to right.
QString scramble(const QString& learn);

// The answer picked by a typed character "1" to "5"; blank for any other.
QString chosenAnswer(const Answers& answers, const QString& typed);

// The height of the falling word after `ticks` ticks: from 10, 110 / T more each tick.
int fallingHeight(int ticks, int answerTime);
// Shoot Wrong: the height and horizontal range of answer 1 to 5 after `ticks` ticks (T twice the
// answer time); an answer enters at the tick of its number.
int shootHeight(int answer, int ticks, int answerTime);
struct Range {
  int from;
  int to;
};
Range shootRange(int answer, int ticks);

// Shoot Wrong: the state of one word while the learner shoots.
class ShootRound {
 public:
  explicit ShootRound(const Answers& answers, const QString& learn) : answers_(answers), chosen_(learn), learn_(learn) {}
  // A shot at answer 1 to 5; true when the word has ended (the right one shot, or all four wrong).
  bool shoot(int answer);
  bool isRight() const { return chosen_ == learn_ && shots_ == 4; }
  bool isShot(int answer) const { return answers_.text[size_t(answer - 1)] == QLatin1String("xxx"); }
  int shots() const { return shots_; }
  const Answers& answers() const { return answers_; }

 private:
  Answers answers_;
  QString chosen_;
  QString learn_;
  int shots_ = 0;
};

// Score, bonus, total and the right and wrong counts.
struct FunnelsScore {
  int score = 0;
  int bonus = 0;
  int total = 0;
  int right = 0;
  int wrong = 0;

  void takeRight(int points) {
    bonus += points;
    total = score + bonus;
    ++right;
  }
  void takeWrong() { ++wrong; }
};

}  // namespace lexo::games
