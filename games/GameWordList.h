// The word games' shared word list, answer lists and comments: what Funnels and Buckets, Hangman
// and Snakes and Ladders read from the word file the games menu chose, how they draw from it, and
// the praise and blame they show after an answer.
//
// What must stay true:
// - The word file follows GLO:LexoView ("P" the phrase file, "V" the picture vocabulary, anything
//   else leaves GLO:F_LEXOUNLIMITED as it is); the picture vocabulary holds every lesson, so the
//   lesson scope ("L") keeps only the rows of GLO:HeadNumber there.
// - Funnels and Buckets and Hangman keep the first row of each learn text (de-duplicated through
//   the pair list); Snakes and Ladders keeps every row that is selected, duplicates included.
// - A word drawn is taken off the list, so no word comes twice until the list is read again.
//   Every draw comes from the program's random source.
// - The pair list is sorted by learn text and holds each learn text once.
// - An empty comment list gives no comment: the pick leaves GLO:Message1 blank and the game plays
//   on (a pick from an empty list must never stop the program).
// - Lesson numbers keep their full width (lessons run beyond 255); the word number keeps its
//   full width in memory, and the don't-know row takes what its one-byte column holds.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace lexo {
class Context;
}
namespace lexo::dictionary {
struct GamesConfigDefaultsRecord;
}

namespace lexo::games {

// Which game reads the list: the games differ in which rows they take and whether duplicates stay.
enum class GameKind { Funnels, Hangman, Snakes };

inline constexpr int GameTextWidth = 40;
inline constexpr int GamePictureWidth = 34;

// One word of a game's list.
struct GameWord {
  std::array<QString, 10> text;  // languages "1" to "8"; 9 and 10 stay blank for the word table's rows
  QString picture;               // the picture path without drive letter
  int wordNumber = 0;
  int lessonNumber = 0;
  QString wordType;
  int select = 0;
  std::int64_t lastUpdate = 0;

  // The text in a language code "1" to "8"; blank for any other code.
  QString inLanguage(const QString& code) const;
};

// One line of the pair list (the answers offered and the preview) or of the wrong-answer list.
struct WordPair {
  QString learn;
  QString home;
  int wordNumber = 0;
};

// The language number 1 to 8 of a code, 0 for any other.
int gameLanguageNumber(const QString& code);

// The name of language code "1" to "8" (GLO:Lan1 to GLO:Lan8); blank for any other.
QString gameLanguageName(const QString& code);

// Points GLO:F_LEXOUNLIMITED at the games menu's file for GLO:LexoView.
void chooseGameWordFile();

class GameWordList {
 public:
  explicit GameWordList(GameKind kind) : kind_(kind) {}

  // Empties the lists and reads the word file bound in GLO:F_LEXOUNLIMITED (after
  // chooseGameWordFile) with the scope and languages of GLO; the table is opened and closed here.
  void load(Context& context);
  // Adds a word as a read row does: the pair is added when its learn text is new, and the word
  // is kept when it was new (or always, for Snakes and Ladders).  True when the learn text was new.
  bool add(const GameWord& word);
  void clear();

  int loaded() const { return loaded_; }  // the count at load ("In List")
  int left() const { return int(words_.size()); }
  bool empty() const { return words_.empty(); }
  const std::vector<GameWord>& words() const { return words_; }
  const std::vector<WordPair>& pairs() const { return pairs_; }

  // Draws entry RANDOM(1, count) and takes it off the list; nothing when the list is empty.
  std::optional<GameWord> draw();
  // The learn text of pair RANDOM(1, pairs); blank when there are none.
  QString randomPairLearnText() const;

  // The learn and home text of a word in the current languages.
  static QString learnText(const GameWord& word);
  static QString homeText(const GameWord& word);

 private:
  GameKind kind_;
  std::vector<GameWord> words_;
  std::vector<WordPair> pairs_;
  int loaded_ = 0;
};

// The words answered wrong in this game, in the order they came.
class WrongAnswers {
 public:
  void add(const GameWord& word);
  void clear() { rows_.clear(); }
  const std::vector<WordPair>& rows() const { return rows_; }

 private:
  std::vector<WordPair> rows_;
};

// The comments of GameMessage in the learn language.
class GameComments {
 public:
  enum class List { Praise, Blame, StrongPraise, StrongBlame, Neutral };

  // Reads GameMessage (GLO:F_GameMessage) from its first row; the table is opened and closed here.
  // Answers the number of active rows taken (none for a learn language outside "1" to "8").
  int load(Context& context);
  const std::vector<QString>& list(List which) const { return lists_[size_t(which)]; }

  // Clears GLO:Message1 to GLO:Message3 and puts a comment of the list into GLO:Message1 (the
  // lists are read again first when that one is empty); answers the comment, blank when there is
  // none even then.
  QString pick(Context& context, List which);

 private:
  std::array<std::vector<QString>, 5> lists_;
};

// The game's rules text in a language code (HOWTOPLAY1 to 8); blank for any other code.
QString rulesTextIn(dictionary::GamesConfigDefaultsRecord& game, const QString& code);

}  // namespace lexo::games
