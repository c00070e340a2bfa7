// The dictionary checks of Snakes and Ladders over the dictionary table DictionaryA of a context:
// a word in the learn column, a translation in the home column, and the learn words of a letter.
//
// What must stay true: the look-ups go through the language keys (which ignore letter case and
// leave out blank words, so a blank word is never found); the learn and home columns are those of
// GLO:LanguageLearn and GLO:LanguageHome as they stand at each check ("1" to "9" pick columns 1
// to 9, "0" column 10); a code outside those finds nothing.  Nothing is written.
#pragma once

#include "SnakesGame.h"

namespace lexo::dictionary {
class Dictionary;
}

namespace lexo::games {

class SnakesDictionaryChecks : public SnakesDictionary {
 public:
  explicit SnakesDictionaryChecks(dictionary::Dictionary& d) : d_(d) {}

  bool findLearn(const QString& word, QString* homeCounterpart) override;
  bool findHome(const QString& word, QString* learnCounterpart) override;
  QStringList wordsWithLetter(const QString& letter) override;

  // The column of a language code: 1 to 10, or 0 for none.
  static int columnOf(const QString& code);

 private:
  bool find(int column, const QString& word);
  dictionary::Dictionary& d_;
};

}  // namespace lexo::games
