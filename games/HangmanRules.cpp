/*
 * Keeps the state of one word being guessed. The constructor lays out the mask and the alphabet,
 * guess() changes both along with the counters, finalAnswer() overwrites the mask, and solved()
 * compares the mask with the learn word. The speed step and the capital and alphabet helpers hold
 * no state.
 */
#include "HangmanRules.h"

#include "platform/text/Text.h"

namespace lexo::games {

HangmanSpeed hangmanSpeedStep(int level, const std::array<int, 3>& flash, const std::array<int, 3>& answer) {
  static const char* const captions[] = {"Tortoise", "Rabbit", "Buck"};
  if (level < 1 || level > 3) return {};
  return {true, QLatin1String(captions[level - 1]), flash[size_t(level - 1)], answer[size_t(level - 1)]};
}

QString upperLetters(const QString& text) {
  // The length stays the same, so an index into the result is also an index into the text; guess()
  // relies on this when it writes to masked_.
  QString upper = text;
  for (QChar& c : upper) c = c.toUpper();
  return upper;
}

QString hangmanAlphabet(const QString& translatedAlphabet) {
  return text::clipped(QLatin1Char(' ') + text::clipped(translatedAlphabet));
}

HangmanWord::HangmanWord(const QString& learnWord, const QString& translatedAlphabet)
    : learn_(text::clipped(learnWord)),
      allowed_(hangmanAlphabet(translatedAlphabet)),
      alphabet_(allowed_),
      masked_(learn_.size(), QLatin1Char('_')) {}

HangmanWord::Guess HangmanWord::guess(const QString& typed) {
  // A blank letter (a special key without a letter) is a guess of the blank.
  const QString letter = typed.isEmpty() ? QStringLiteral(" ") : upperLetters(typed.left(1));
  // allowed_ never changes while alphabet_ loses each guessed letter, so the two checks tell a
  // foreign character from a repeated one. Neither counts as a try.
  if (!allowed_.contains(letter)) return Guess::Invalid;
  const qsizetype at = alphabet_.indexOf(letter);
  if (at < 0) return Guess::UsedBefore;
  ++tries_;
  alphabet_[at] = QLatin1Char('_');
  const QString upperLearn = upperLetters(learn_);
  // The learn word is a field of 40 characters: a blank always "occurs" in it.
  const bool occurs = upperLearn.contains(letter) || (letter == QLatin1String(" ") && learn_.size() < 40);
  if (!occurs) {
    ++errors_;
    return Guess::Wrong;
  }
  ++correct_;
  // For "Haus" a first guess of "a" turns "____" into "_A__".
  for (qsizetype i = 0; i < upperLearn.size(); ++i)
    if (upperLearn[i] == letter[0]) masked_[i] = letter[0];
  return Guess::Correct;
}

void HangmanWord::finalAnswer(const QString& word) { masked_ = upperLetters(text::clipped(word)); }

bool HangmanWord::solved() const { return upperLetters(text::clipped(masked_)) == upperLetters(learn_); }

}  // namespace lexo::games
