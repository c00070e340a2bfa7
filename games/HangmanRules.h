// Hangman's rules without its window: the speed step, the masked word, the alphabet the letters
// come from, and what a guessed letter or a final answer does to a word.
//
// What must stay true:
// - Letters are compared in capitals, a character at a time (so "ß" stays one letter); a special
//   letter typed by an alert key counts like the same letter typed in capitals.
// - The masked word has one "_" per character of the learn word (inner blanks and punctuation
//   included); a guessed letter shows at every place of the learn word that holds it.
// - The allowed letters and the alphabet begin with a blank, so the first blank guessed reveals
//   the blanks of a phrase and counts as correct; a letter is "used before" once the alphabet no
//   longer holds it.
// - There is no limit of errors: a word ends when it is solved or a letter's time ran out ("6").
#pragma once

#include <QString>
#include <array>

namespace lexo::games {

// The letter that stands for "the letter's time ran out".
inline constexpr char16_t TimeOutLetter = u'6';

// The speed step: level 1 to 3 takes that level's times and caption; any other level changes
// nothing.
struct HangmanSpeed {
  bool changed = false;
  QString caption;
  int flashTime = 0;
  int hasTime = 0;
};
HangmanSpeed hangmanSpeedStep(int level, const std::array<int, 3>& flash, const std::array<int, 3>& answer);

// Capitals a character at a time.
QString upperLetters(const QString& text);

class HangmanWord {
 public:
  enum class Guess { Invalid, UsedBefore, Correct, Wrong };

  // The learn word and the translated alphabet ("ABC...:;" in the learn language).
  HangmanWord(const QString& learnWord, const QString& translatedAlphabet);

  Guess guess(const QString& letter);
  // The final answer replaces the masked word, in capitals.
  void finalAnswer(const QString& word);

  bool solved() const;
  const QString& learnWord() const { return learn_; }
  const QString& masked() const { return masked_; }
  const QString& alphabet() const { return alphabet_; }
  int letters() const { return int(learn_.size()); }
  int tries() const { return tries_; }
  int correct() const { return correct_; }
  int errors() const { return errors_; }

  // The gallows picture's file name after the prefix "Hang": "1.bmp", "2.bmp" ...
  QString gallowsSuffix() const { return QStringLiteral("%1.bmp").arg(errors_); }

 private:
  QString learn_;     // trailing blanks cut
  QString allowed_;   // a blank followed by the alphabet
  QString alphabet_;  // the same; each guessed letter becomes "_"
  QString masked_;
  int tries_ = 0;
  int correct_ = 0;
  int errors_ = 0;
};

// The alphabet line shown: a blank followed by the translation, trailing blanks cut.
QString hangmanAlphabet(const QString& translatedAlphabet);

}  // namespace lexo::games
