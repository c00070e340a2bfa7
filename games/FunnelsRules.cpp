/*
 * Calculates and draws what one word of the game needs, without touching a window or timer.
 * fillAnswers lays out the five choices, and the height and range functions then place them for a
 * given tick. ShootRound alone carries state from one shot to the next; the other functions work
 * from their arguments and the random source.
 */
#include "FunnelsRules.h"

#include "platform/chance/RandomSource.h"
#include "platform/text/Text.h"

#include <algorithm>

namespace lexo::games {

FunnelsSpeed funnelsSpeedStep(int level, const std::array<int, 3>& answer, const std::array<int, 3>& points) {
  static const char* const captions[] = {"Tortoise", "Rabbit", "Buck"};
  if (level < 1 || level > 3) return {QStringLiteral("Basic"), answer[0], points[0]};
  return {QLatin1String(captions[level - 1]), answer[size_t(level - 1)], points[size_t(level - 1)]};
}

int countdownStart(PlayOption option, int answerTime) {
  switch (option) {
    case PlayOption::Scramble: return answerTime * 3 / 2;
    case PlayOption::ShootWrong: return answerTime * 2;
    default: return answerTime;
  }
}

int wordsThisPress(int wordsPerPress, int left) { return std::max(0, std::min(wordsPerPress, left)); }

Answers fillAnswers(const QString& learn, const std::function<QString()>& drawPair) {
  Answers a;
  for (QString& t : a.text) t = drawPair();
  for (int i = 0; i < 5; ++i)
    if (a.text[size_t(i)] == learn) {
      a.rightSlot = i + 1;
      return a;
    }
  a.rightSlot = randomBetween(1, 5);
  a.text[size_t(a.rightSlot - 1)] = learn;
  return a;
}

QString scramble(const QString& learn) {
  QString left = text::clipped(learn);
  QString result;
  // A picked character leaves the source, so repeated letters keep their count; by chance the
  // result can equal the original.
  while (!left.isEmpty()) {
    const int at = randomBetween(1, int(left.size())) - 1;
    result += left[at];
    left.remove(at, 1);
  }
  return result;
}

QString chosenAnswer(const Answers& answers, const QString& typed) {
  if (typed.size() != 1 || typed[0] < QLatin1Char('1') || typed[0] > QLatin1Char('5')) return {};
  return answers.text[size_t(typed[0].digitValue() - 1)];
}

int fallingHeight(int ticks, int answerTime) { return 10 + ticks * 110 / std::max(1, answerTime); }

int shootHeight(int answer, int ticks, int answerTime) {
  // With answer 3 and answer time 10, tick 3 gives height 10 and tick 13 gives 10 + 10 * 144 / 20
  // = 82.
  const int moving = ticks - answer + 1;  // answer n enters at tick n
  if (moving < 1) return -1;              // not in yet
  return 10 + (moving - 1) * 144 / std::max(1, 2 * answerTime);
}

Range shootRange(int answer, int ticks) {
  switch (answer) {
    case 1: return ticks >= 2 ? Range{20, 200} : Range{20, 100};
    case 2: return {100, 150};
    case 3: return {150, 200};
    case 4: return {100, 250};
    default: return {20, 250};
  }
}

bool ShootRound::shoot(int answer) {
  if (answer < 1 || answer > 5) return false;
  if (answer == answers_.rightSlot) {
    // Blanking the choice stops isRight from matching the learn text.
    chosen_.clear();
    return true;
  }
  QString& shot = answers_.text[size_t(answer - 1)];
  // A repeated hit is not counted, so four shots mean four different wrong answers.
  if (shot == QLatin1String("xxx")) return false;
  shot = QStringLiteral("xxx");
  ++shots_;
  return shots_ >= 4;
}

}  // namespace lexo::games
