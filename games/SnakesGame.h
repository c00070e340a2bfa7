// The rules of Snakes and Ladders, apart from its window: the board of 100 lettered squares with
// its snakes, ladders, pits and hidden goblin squares, the two players, the throws, the walk, the
// hits, the questions asked on the square a piece lands on (ResolveSquare in its three variants),
// the dictionary checks, the computer's word choice, the bonus and penalty rules and the end of
// the game.  The window (Snakes.h) shows what this class draws and runs the answer windows this
// class asks for through SnakesIo.
//
// What must stay true:
// - Every draw comes from the program's random source; the dice and the goblin square go through
//   throwDice() and drawGoblinSquare(), so a test can script them.
// - The board is drawn on a retained layer (SnakesCanvas), and the snake and ladder lines on a
//   layer of their own over it: the lines shown are always exactly those of the snakes and
//   ladders that act.  A used-up item's line goes at once, and what lay under it shows again; no
//   icon or repainted square covers a line.
// - Placing the items always ends: each square is drawn a bounded number of times, then the free
//   squares of its range are taken in order, and a head or foot without a free partner square is
//   drawn again.
// - A game with no word to ask does not start (a blank question word would take a blank answer
//   as right).
// - A penalty move onto the other piece credits the hit to the player who was hit.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace lexo::games {

// ---- The board ---------------------------------------------------------------------------------

inline constexpr int BoardSquares = 100;
inline constexpr int BoardSide = 10;
inline constexpr int SquareWidth = 24;   // dialog units
inline constexpr int SquareHeight = 25;
inline constexpr int BoardOrigin = 16;
// The letters a square draws from: each letter's chance follows how often it appears here.
inline constexpr const char* LetterPool = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNPRSTOUVWEA";
inline constexpr int LetterStringCapacity = 144;

// One square of the board queue.
struct SnakesSquare {
  int x = 0;  // top-left corner, dialog units
  int y = 0;
  int line = 0;       // row 1 to 10 from the top
  QString data;       // a letter, "-" snake head, "+" ladder foot, "*" pit, "$" goblin, "" used
  int field = 0;      // square number 1 to 100
  int end = 0;        // snake tail, ladder top, the pit's own number; 0 otherwise
  bool special = false;  // holds or ends an item: never receives another
};

// The square number of the square in row (1 = top) and column (1 = left): a serpentine from the
// bottom left, 1 to 10 on the bottom row left to right, 91 to 100 right to left on the top row.
int serpentineField(int row, int column);

class SnakesBoard {
 public:
  // The 100 squares, their positions and numbers, each with a letter drawn from the pool.
  void layOut();
  void clear() { squares_.clear(); }
  bool empty() const { return squares_.empty(); }

  SnakesSquare& at(int field);  // 1 to 100
  const SnakesSquare& at(int field) const;
  // In drawing order: rows top to bottom, squares left to right.
  const std::vector<SnakesSquare>& inDrawingOrder() const { return squares_; }

  // Three snakes, three ladders, four pits, each on a square with no item yet.
  void placeItems();
  // The hidden goblin square of a throw: the square becomes one when it has no item.
  void addGoblin(int field);

  // How often a square is drawn before the free squares of its range are taken in order.
  static constexpr int DrawsPerSquare = 200;

 private:
  std::optional<int> freeSquareIn(int low, int high);
  std::vector<SnakesSquare> squares_;
  std::array<int, BoardSquares + 1> index_{};  // field -> position in squares_
};

// ---- The drawing layer --------------------------------------------------------------------------

// The retained drawing of the window: dialog units scaled to pixels; what is drawn stays until
// something is drawn over it.  The lines lie over it, as set last: they are never painted into it.
class SnakesCanvas {
 public:
  static constexpr int Scale = 2;
  static constexpr int Width = 270;   // dialog units
  static constexpr int Height = 282;

  struct Line {
    QPoint from, to;  // dialog units
    QColor colour;
    int width = 1;
  };

  SnakesCanvas();
  // The drawing with the lines over it.
  const QImage& image() const;
  // Blank, without lines.
  void clear();
  void box(int x, int y, int width, int height, QColor colour);
  // In place of the lines set before.
  void setLines(std::vector<Line> lines);
  void picture(const QImage& picture, int x, int y, int width, int height);
  void text(int x, int y, const QString& text, QColor colour = Qt::black);
  // The pixel at a point in dialog units.
  QColor pixel(int x, int y) const { return image().pixelColor(x * Scale, y * Scale); }

 private:
  QImage drawing_;
  std::vector<Line> lines_;
  mutable QImage shown_;  // the drawing with the lines, made again after a change
  mutable bool shownStale_ = true;
};

// ---- The players and the game -------------------------------------------------------------------

enum class SnakesMover { Player1, SecondLearner, Computer };

struct SnakesWord {
  QString home;
  QString learn;
};

// What the game needs of the dictionary table: the learn- and home-column look-ups and the words
// of a first letter.
class SnakesDictionary {
 public:
  virtual ~SnakesDictionary() = default;
  // CheckWordInDictionary: the word in the learn column; the row's home word as counterpart.
  virtual bool findLearn(const QString& word, QString* homeCounterpart) = 0;
  // CheckTranslation: the word in the home column; the row's learn word as counterpart.
  virtual bool findHome(const QString& word, QString* learnCounterpart) = 0;
  // ListWordsWithLetter: the learn words (first 20 characters) beginning with the letter, in file
  // order, each once.
  virtual QStringList wordsWithLetter(const QString& letter) = 0;
};

// What the game asks of its window: the answer windows and popups (each runs and returns when it
// has closed; they read and write the program globals as the game's windows do), and the
// showing of what changed.
class SnakesIo {
 public:
  virtual ~SnakesIo() = default;
  // The answer window: GLO:GameMessage, the picture GLO:ImagePath, GLO:Message1 and the entry
  // GLO:StudentAnswer, with a countdown of `seconds`.
  virtual void answerWindow(int seconds) = 0;
  // The word-and-translation window: entries GLO:GuessWord and GLO:StudentAnswer.
  virtual void wordAndTranslationWindow(int seconds) = 0;
  // The flash word window: GLO:Message1 over GLO:Message2 for `tenths` tenths of a second.
  virtual void flashWord(int tenths) = 0;
  // Pickword: the typed word is left in GLO:GuessWord.
  virtual void pickword() = 0;
  // A timed popup by its procedure name ("Yes", "NO", "Ouch", "ComputerOuch", "Champion").
  virtual void popup(const QString& name) = 0;
  // The list of available words, shown while a player chooses from it.
  virtual void showAvailable(const QStringList& words) { (void)words; }
  virtual void hideAvailable() {}
  // The board or the counters changed.
  virtual void changed() {}
};

struct SnakesSettings {
  std::array<int, 7> speed{};  // speed[1] to speed[6]: GAMC:SPEED1 to GAMC:SPEED6
};

// The end of a game: who came first and the popup's lines.
struct SnakesOutcome {
  enum Kind { Won, Draw, Lost };
  SnakesMover first = SnakesMover::Player1;
  Kind kind = Won;
  int finalScore = 0;
  QString message1, message2, message3;
  QString picture;  // file name of the popup's picture in the icon folder
};
SnakesOutcome snakesOutcome(SnakesMover first, int moverTotal, int otherTotal);

// The question words with letters masked: the snake's answer (the first half replaced by "-") and
// the ladder's and pit's (from the middle to the last but one).
QString snakeMask(const QString& learnWord);
QString ladderMask(const QString& learnWord);

// Picture file names of the game, under the master drive's "\ZVQ_Main\icons\".
namespace snakes_pictures {
inline constexpr const char* Snake = "Snake.ico";
inline constexpr const char* Ladder = "Ladder.ico";
inline constexpr const char* Pit = "SnakPit.ico";
inline constexpr const char* Goblin = "Tokke.ico";
inline constexpr const char* Question = "Question.ico";
inline constexpr const char* Draw = "HndShake.ico";
inline constexpr const char* Cat = "Cat.ico";
inline constexpr const char* Computer = "Computer.ico";
inline constexpr const char* Rabbit = "rabbit.ico";
inline constexpr const char* Clock = "Clock.ico";
inline constexpr const char* LightOn = "Lighton.ico";
}  // namespace snakes_pictures

class SnakesGame {
 public:
  using Translate = std::function<QString(const QString&)>;
  using LoadWords = std::function<std::vector<SnakesWord>()>;
  using LoadPicture = std::function<QImage(const QString& fileName)>;

  SnakesGame(SnakesIo& io, SnakesDictionary& dictionary, LoadWords loadWords, Translate translate,
             LoadPicture picture);
  virtual ~SnakesGame() = default;

  void setSettings(const SnakesSettings& settings) { settings_ = settings; }
  const SnakesSettings& settings() const { return settings_; }

  // The reset: an empty board and word lists, both players off the board, no hits.
  void reset();
  // "Start": a fresh board drawn with its items and the word list loaded.  False (and nothing
  // drawn) when the word list holds no word.
  bool start();

  // "Who Starts" and "Player 2 is".
  void setWhoStarts(bool player1);
  void setPlayer2IsComputer(bool computer) { player2Computer_ = computer; }
  bool player2IsComputer() const { return player2Computer_; }

  // One throw up to the walk: the goblin square, the dice, the totals, the lines; the move's path
  // (from the old square, included, to the target) or, beyond 100, the end of the game.
  struct Move {
    SnakesMover mover = SnakesMover::Player1;
    std::vector<int> path;
    bool ended = false;
  };
  Move beginTurn();
  // One step of the walk: the square left is repainted and the piece drawn on square path[step].
  void walkStep(const Move& move, size_t step);
  // After the walk: a hit, or the square's question.
  void finishTurn(const Move& move);
  // The whole throw at once (walk without delay).
  Move playTurn();

  // ResolveSquare for the mover on the square it stands on.
  void resolveSquare(SnakesMover mover);

  // State, as the window shows it.
  SnakesBoard& board() { return board_; }
  const SnakesBoard& board() const { return board_; }
  SnakesCanvas& canvas() { return canvas_; }
  int position(SnakesMover who) const { return who == SnakesMover::Player1 ? humanIs_ : computerIs_; }
  void setPosition(SnakesMover who, int field) { (who == SnakesMover::Player1 ? humanIs_ : computerIs_) = field; }
  int words(bool player1) const { return player1 ? humanHasWords_ : computerHasWords_; }
  int bonus(bool player1) const { return player1 ? humanHasBonus_ : computerHasBonus_; }
  void setBonus(bool player1, int value) { (player1 ? humanHasBonus_ : computerHasBonus_) = value; }
  int score(bool player1) const { return player1 ? humanScore_ : computerScore_; }
  void setScore(bool player1, int value) { (player1 ? humanScore_ : computerScore_) = value; }
  int hits(bool player1) const { return player1 ? humanHit_ : computerHit_; }
  int dice() const { return dice_; }
  int penaltyThrow() const { return penaltyThrow_; }
  void setPenaltyThrow(int n) { penaltyThrow_ = n; }
  QString toPlaySay() const { return toPlaySay_; }
  bool player1Next() const { return player1Next_; }
  QString letterString() const { return letterString_; }
  QString hLast() const { return hLast_; }
  QString cLast() const { return cLast_; }
  const QStringList& wordList(bool player1) const { return player1 ? humanWords_ : computerWords_; }
  const std::vector<SnakesWord>& shownList() const { return shown_; }
  bool ended() const { return ended_; }
  const std::optional<SnakesOutcome>& outcome() const { return outcome_; }
  QColor markColour() const { return markColour_; }

  // The snake and ladder lines of the items still on the board, in place of the ones shown.
  void drawLines();
  // RedrawSquare: the square by its kind, then the other player's piece.
  void redrawSquare(int field, SnakesMover mover);

 protected:
  virtual int throwDice();
  virtual int drawGoblinSquare();

 private:
  bool isPlayer1(SnakesMover m) const { return m == SnakesMover::Player1; }
  int& positionRef(SnakesMover m) { return isPlayer1(m) ? humanIs_ : computerIs_; }
  int& bonusRef(SnakesMover m) { return isPlayer1(m) ? humanHasBonus_ : computerHasBonus_; }
  int& scoreRef(SnakesMover m) { return isPlayer1(m) ? humanScore_ : computerScore_; }
  SnakesMover otherOf(SnakesMover m) const;
  QString pieceOf(SnakesMover m) const;
  QString playSay(SnakesMover m) const { return isPlayer1(m) ? QStringLiteral("Play 1") : QStringLiteral("Play 2"); }

  void loadWords();
  SnakesWord pickRandomWord();
  QString tr(const QString& key) const;
  QString trWith(const QString& key, const QString& value) const;
  void say(const QString& m1, const QString& m2, const char* popup);
  void clearMessages();

  void drawSquares();
  void drawItem(const SnakesSquare& s);
  void drawPiece(int field, const QString& picture);
  void drawPictureOn(int field, const QString& picture);
  void plainBox(int field);

  void translationQuestion(SnakesMover m, bool computers);
  void snakeQuestion(SnakesMover m, bool computers);
  void ladderQuestion(SnakesMover m, bool computers);
  void snakepitQuestion(SnakesMover m, bool computers);
  void tokkelossieQuestion(SnakesMover m, bool computers);
  void letterSquare(SnakesMover m, const QString& letter);
  void computerLetterSquare(const QString& letter);
  void bonusRule(SnakesMover m, bool computers);
  void clearSquare(SnakesMover m);
  void acceptWord(SnakesMover m);
  void penaltyMove(SnakesMover m, int back);
  void moveAlong(SnakesMover m, int from, int to, const QString& picture, QColor mark);
  void endGame(SnakesMover first);
  void appendLetter(const QString& letter);
  QString shuffleLetters(const QString& word);

  SnakesIo& io_;
  SnakesDictionary& dictionary_;
  LoadWords loadWords_;
  Translate translate_;
  LoadPicture picture_;
  SnakesSettings settings_;
  SnakesBoard board_;
  SnakesCanvas canvas_;

  int humanIs_ = 0, computerIs_ = 0;
  int humanHasWords_ = 0, computerHasWords_ = 0;
  int humanHasBonus_ = 0, computerHasBonus_ = 0;
  int humanScore_ = 0, computerScore_ = 0;
  int humanHit_ = 0, computerHit_ = 0;
  int dice_ = 0;
  int penaltyThrow_ = 0;
  bool player1Next_ = false;
  bool player2Computer_ = true;
  QString toPlaySay_;
  QString letterString_;
  QString hLast_, cLast_;
  QStringList humanWords_, computerWords_;
  std::vector<SnakesWord> shown_;
  SnakesWord question_;
  bool right_ = false;
  bool ended_ = false;
  std::optional<SnakesOutcome> outcome_;
  QColor markColour_ = Qt::red;
  int lastRecorded_ = 0;  // the mover's square after a slide, climb, fall or penalty move
};

}  // namespace lexo::games
