// Snakes and Ladders' rules without its window: the board's layout and items, the throws and the
// walk, every kind of square for the mover and on the computer's square, the letter squares with
// the dictionary, the penalty moves and hits, the end of the game and the retained drawing layer.
// The dice and the goblin squares are scripted; every other draw comes from the seeded source.
#include "dictionary/Globals.h"
#include "games/SnakesGame.h"
#include "platform/chance/RandomSource.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace lexo;
using namespace lexo::games;
using dictionary::GLO;

namespace {

// ---- Test doubles: what the window and the dictionary table would do ---------------------------

struct SnakesShown {
  // Copied from GLO at the moment of the popup. The game blanks its message lines after a square
  // is resolved, so a test reading GLO afterwards would be too late.
  QString popup, message1, message2, message3, imagePath;
};

// Answers the windows from a script and notes every popup with the lines it showed.
class ScriptedIo : public SnakesIo {
 public:
  std::deque<QString> answers;       // GLO:StudentAnswer of the answer windows
  std::deque<QString> guesses;       // GLO:GuessWord of Pickword and the word window
  std::deque<QString> translations;  // GLO:StudentAnswer of the word window
  std::vector<SnakesShown> shown;
  std::vector<QString> asked;  // which windows ran, with the countdown
  // The word window notes its entry here as well, there from GLO.GuessWord.
  QString prefilled;           // what the last answer window showed in its entry
  // The title line and first message line as the last answer or word window found them. The flash
  // and Pickword leave both untouched.
  QString lastGameMessage;
  QString lastMessage1;
  QStringList available;

  // An exhausted script gives an empty string, so a test may script fewer inputs than the game
  // asks for.
  static QString take(std::deque<QString>& q) {
    if (q.empty()) return {};
    QString s = q.front();
    q.pop_front();
    return s;
  }
  // Notes what the game put on the screen before the script overwrites it. With no scripted answer
  // GLO.StudentAnswer keeps its prefilled text, as when a learner confirms the masked word
  // unchanged; a snake's "----frau" then counts as the answer.
  void answerWindow(int seconds) override {
    asked.push_back(QStringLiteral("answer %1").arg(seconds));
    prefilled = GLO.StudentAnswer.clipped();
    lastGameMessage = GLO.GameMessage.clipped();
    lastMessage1 = GLO.Message1.clipped();
    if (!answers.empty()) GLO.StudentAnswer = take(answers);
  }
  // Word and translation are scripted separately. If one queue is empty, that field keeps what the
  // game put there while the other is still replaced.
  void wordAndTranslationWindow(int seconds) override {
    asked.push_back(QStringLiteral("word %1").arg(seconds));
    prefilled = GLO.GuessWord.clipped();
    lastGameMessage = GLO.GameMessage.clipped();
    lastMessage1 = GLO.Message1.clipped();
    if (!guesses.empty()) GLO.GuessWord = take(guesses);
    if (!translations.empty()) GLO.StudentAnswer = take(translations);
  }
  // The flashed word is noted with its time, so "flash 15 Hausfrau" proves the duration and the
  // text together.
  void flashWord(int tenths) override {
    asked.push_back(QStringLiteral("flash %1 %2").arg(tenths).arg(GLO.Message2.clipped()));
  }
  // Unlike the two answer windows this one assigns even when the script is empty, so an unscripted
  // call gives a blank guess and not an old one.
  void pickword() override {
    asked.push_back(QStringLiteral("pickword ") + GLO.Message1.clipped());
    GLO.GuessWord = take(guesses);
  }
  void popup(const QString& name) override {
    shown.push_back({name, GLO.Message1.clipped(), GLO.Message2.clipped(), GLO.Message3.clipped(), GLO.ImagePath.clipped()});
  }
  void showAvailable(const QStringList& words) override { available = words; }
};

// A small dictionary: learn word -> home word.
class WordsDictionary : public SnakesDictionary {
 public:
  // The order matters: wordsWithLetter keeps it, so the letter H gives Hund, Haus, Hand, which is
  // the list a test expects to be shown.
  std::vector<std::pair<QString, QString>> rows;  // learn, home
  // Ignores case and surrounding blanks, and a blank word matches no row. The home text is written
  // on a hit alone, and a null pointer is allowed for callers that just want to know whether the
  // word exists.
  bool findLearn(const QString& word, QString* home) override {
    for (const auto& [l, h] : rows)
      if (l.compare(word.trimmed(), Qt::CaseInsensitive) == 0 && !word.trimmed().isEmpty()) {
        if (home) *home = h;
        return true;
      }
    return false;
  }
  // The same lookup in the other direction, with the same rules for case, blanks and a null
  // pointer.
  bool findHome(const QString& word, QString* learn) override {
    for (const auto& [l, h] : rows)
      if (h.compare(word.trimmed(), Qt::CaseInsensitive) == 0 && !word.trimmed().isEmpty()) {
        if (learn) *learn = l;
        return true;
      }
    return false;
  }
  // Compares the first character without regard to case and lists a repeated learn word once. A
  // letter without words, such as "Q", gives an empty list, which the game answers with a bonus.
  QStringList wordsWithLetter(const QString& letter) override {
    QStringList out;
    for (const auto& [l, h] : rows)
      if (l.left(1).toUpper() == letter.toUpper() && !out.contains(l)) out << l;
    return out;
  }
};

// The game with scripted dice and goblin squares (0: no goblin).
class ScriptedGame : public SnakesGame {
 public:
  using SnakesGame::SnakesGame;
  // Used from the front, one value for each throw. A test may set several ahead: {3, 4, 2} serves
  // three turns.
  std::deque<int> dice;
  std::deque<int> goblins;

 protected:
  int throwDice() override {
    // Without a script the piece moves one square, so no throw comes from the random source.
    if (dice.empty()) return 1;
    const int d = dice.front();
    dice.pop_front();
    return d;
  }
  int drawGoblinSquare() override {
    // 0 is the value for no goblin, so the boards the tests arrange stay as they are unless a test
    // scripts a square.
    if (goblins.empty()) return 0;
    const int g = goblins.front();
    goblins.pop_front();
    return g;
  }
};

class SnakesRules : public ::testing::Test {
 protected:
  void SetUp() override {
    // Placement of items, choice of words and shuffling draw from this source, so a fixed seed
    // makes a failing test fail again in the same way.
    RandomSource::instance().seed(4711);
    GLO.D_MasterDrive = "C";
    GLO.LanguageLearn = "1";
    GLO.LanguageHome = "2";
    // GLO is shared by all tests in the program. Text left by an earlier test would otherwise show
    // up in the prefilled entries and messages noted here.
    GLO.Message1 = QString();
    GLO.Message2 = QString();
    GLO.Message3 = QString();
    GLO.GuessWord = QString();
    GLO.StudentAnswer = QString();
    GLO.ImagePath = QString();
    dictionary.rows = {{"Hund", "dog"}, {"Haus", "house"}, {"Hand", "hand"}, {"Katze", "cat"}};
    SnakesSettings s;
    // The values all differ, so the number noted with a window tells which setting it used: 12 for
    // a used square, 13 for snake and ladder, 14 for the pit, 15 for the goblin's flash and 16 for
    // its answer.
    s.speed = {0, 3, 12, 13, 14, 15, 16};
    game.setSettings(s);
  }
  // Home text first, then learn text, the reverse of the dictionary's rows. The questions ask for
  // the learn text, so for the first entry the right answer is "Haus".
  std::vector<SnakesWord> words{{"house", "Haus"}, {"dog", "Hund"}, {"cat", "Katze"}, {"hand", "Hand"}};
  // io, dictionary and words stand before game because members are built in the order of
  // declaration and destroyed in reverse. The game receives all three, so they have to exist
  // before it and outlive it.
  ScriptedIo io;
  WordsDictionary dictionary;
  // Each picture a plain square of its own colour, so a drawn piece shows on the layer.
  static QImage pictureOf(const QString& name) {
    QImage image(8, 8, QImage::Format_ARGB32);
    // Magenta for the cat and cyan for the computer let a single pixel tell which piece stands on
    // a square. Other pictures are grey.
    image.fill(name == QLatin1String("Cat.ico") ? QColor(255, 0, 255) : name == QLatin1String("Computer.ico") ? QColor(0, 255, 255)
                                                                                                              : QColor(90, 90, 90));
    return image;
  }
  // The words are handed over through a lambda, so a test can replace the list and have the new
  // one used. The text lambda returns its key unchanged, so the expected messages are the keys
  // themselves.
  ScriptedGame game{io, dictionary, [this] { return words; }, [](const QString& key) { return key; }, &SnakesRules::pictureOf};

  // A started board whose squares are all plain letters, the squares given set to a kind.
  void plainBoard() {
    // Start comes first because it lays out a board with items, which the loop then removes. Being
    // fatal inside a helper, the check needs callers to wrap the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(game.start());
    for (int f = 1; f <= BoardSquares; ++f) {
      SnakesSquare& s = game.board().at(f);
      s.data = QStringLiteral("K");
      s.special = false;
      s.end = 0;
    }
  }
  // Changes the square's data and not the canvas. The end is where a snake or ladder leads; for a
  // pit the cases pass the pit's own square, as the placement does.
  void put(int field, const char* kind, int end = 0) {
    SnakesSquare& s = game.board().at(field);
    s.data = QLatin1String(kind);
    // An item is one of four single characters. The test for an empty kind matters because
    // contains answers true for an empty string, which would make a used square count as an item.
    s.special = QLatin1String(kind) != QLatin1String("") && QString::fromLatin1(kind).size() == 1 &&
                QStringLiteral("-+*$").contains(QLatin1String(kind));
    s.end = end;
  }
  // Player 1 throws next when player1, else Player 2.
  void next(bool player1) { game.setWhoStarts(player1); }
};

// ---- The board ----------------------------------------------------------------------------------

TEST(SnakesBoardLayout, NumbersTheSquaresAsASerpentineFromTheBottomLeft) {
  struct Case {
    int row, column, field;
  };
  // Row 1 is the top. Row 10 runs from left to right as 1 to 10, row 9 comes back from right to
  // left, so column 10 is 11 and column 1 is 20. With ten rows the walk ends at the top left on
  // 100.
  const Case cases[] = {{10, 1, 1},  {10, 10, 10}, {9, 10, 11}, {9, 1, 20},  {8, 1, 21},
                        {3, 1, 80},  {3, 10, 71},  {2, 1, 81},  {2, 10, 90}, {1, 1, 100}, {1, 10, 91}};
  for (const Case& c : cases) EXPECT_EQ(serpentineField(c.row, c.column), c.field) << c.row << "/" << c.column;

  RandomSource::instance().seed(1);
  SnakesBoard board;
  board.layOut();
  std::set<int> fields;
  for (const SnakesSquare& s : board.inDrawingOrder()) {
    fields.insert(s.field);
    // The integer division drops any remainder, so this holds just when x lies a whole number of
    // square widths from the origin.
    EXPECT_EQ(s.x, BoardOrigin + (s.x - BoardOrigin) / SquareWidth * SquareWidth);
    EXPECT_EQ(s.y, BoardOrigin + (s.line - 1) * SquareHeight);
    EXPECT_TRUE(QLatin1String(LetterPool).contains(s.data)) << s.data.toStdString();
  }
  // The set drops repeated numbers, so 100 entries mean that no number from the serpentine is
  // missing or doubled.
  EXPECT_EQ(fields.size(), 100u);
  // Square 1 is in the tenth line from the top, nine heights below the origin. Square 91 shares
  // the top line with 100 and lies at its right end.
  EXPECT_EQ(board.at(1).y, BoardOrigin + 9 * SquareHeight);
  EXPECT_EQ(board.at(1).x, BoardOrigin);
  EXPECT_EQ(board.at(100).x, BoardOrigin);
  EXPECT_EQ(board.at(91).x, BoardOrigin + 9 * SquareWidth);
}

TEST(SnakesBoardLayout, PlacesThreeSnakesThreeLaddersAndFourPitsOnSquaresOfTheirOwn) {
  // Placement is random, so the rules are checked on many boards. The seed is part of the message,
  // which lets a failing board be laid out again.
  for (quint32 seed = 1; seed <= 150; ++seed) {
    RandomSource::instance().seed(seed);
    SnakesBoard board;
    board.layOut();
    board.placeItems();
    std::map<QString, int> count;
    // Shared by snakes and ladders: insert reports false when a square is already some item's end,
    // so no two items may lead to the same square.
    std::set<int> ends;
    for (int f = 1; f <= BoardSquares; ++f) {
      const SnakesSquare& s = board.at(f);
      if (s.data == QLatin1String("-")) {
        // A snake's tail lies ten or more squares below its head: from 30 it can be 20 at the
        // highest.
        EXPECT_LE(s.end, f - 10) << "seed " << seed;
        EXPECT_GE(s.end, 1);
        // The tail keeps its letter but is marked as taken, which stops a later item or goblin
        // from being placed there.
        EXPECT_TRUE(board.at(s.end).special);
        EXPECT_EQ(board.at(s.end).data.size(), 1);
        EXPECT_FALSE(QStringLiteral("-+*$").contains(board.at(s.end).data)) << "a tail carries an item, seed " << seed;
        EXPECT_TRUE(ends.insert(s.end).second);
      } else if (s.data == QLatin1String("+")) {
        // A ladder's top lies eleven or more squares above its foot: from 30 it starts at 41.
        EXPECT_GE(s.end, f + 11) << "seed " << seed;
        EXPECT_LE(s.end, 100);
        EXPECT_FALSE(QStringLiteral("-+*$").contains(board.at(s.end).data)) << "a top carries an item, seed " << seed;
        EXPECT_TRUE(ends.insert(s.end).second);
      } else if (s.data == QLatin1String("*")) {
        EXPECT_EQ(s.end, f);
      } else {
        // A plain letter is skipped before the special check below, since a letter square may be
        // special or not: it is special when it is the end of an item.
        continue;
      }
      EXPECT_TRUE(s.special);
      ++count[s.data];
    }
    // Reading a missing key through the map gives 0, so a board without any snake fails here with
    // a plain count.
    EXPECT_EQ(count[QStringLiteral("-")], 3) << "seed " << seed;
    EXPECT_EQ(count[QStringLiteral("+")], 3) << "seed " << seed;
    EXPECT_EQ(count[QStringLiteral("*")], 4) << "seed " << seed;
  }
}

TEST(SnakesBoardLayout, PlacingEndsOnABoardWithAlmostNoFreeSquare) {
  // Only 50 and 100 free: the one snake that fits (100 down to 50) is placed, and nothing loops.
  RandomSource::instance().seed(3);
  SnakesBoard board;
  board.layOut();
  // Marking the squares as special is enough to make them unavailable to placement, although they
  // carry just letters.
  for (int f = 1; f <= BoardSquares; ++f) board.at(f).special = f != 50 && f != 100;
  board.placeItems();
  EXPECT_EQ(board.at(100).data, QStringLiteral("-"));
  EXPECT_EQ(board.at(100).end, 50);
  int items = 0;
  for (int f = 1; f <= BoardSquares; ++f) items += QStringLiteral("-+*").contains(board.at(f).data) ? 1 : 0;
  // The snake takes up both free squares, so ladders and pits find none and have to be given up.
  // The total of one also proves that nothing was put on a taken square.
  EXPECT_EQ(items, 1);

  // A head on 11 whose only tail square is taken is drawn again elsewhere.
  SnakesBoard two;
  two.layOut();
  // A head on 11 would need its tail on 1, which is taken here. From 60 the tail may be as high as
  // 50, so 45 fits.
  for (int f = 1; f <= BoardSquares; ++f) two.at(f).special = !(f == 11 || f == 60 || f == 45);
  two.placeItems();
  EXPECT_EQ(two.at(60).data, QStringLiteral("-"));
  EXPECT_EQ(two.at(60).end, 45);
}

TEST(SnakesBoardLayout, AGoblinSquareTakesOnlyAFreeSquare) {
  RandomSource::instance().seed(5);
  SnakesBoard board;
  board.layOut();
  board.placeItems();
  // The lowest free square and the lowest taken one are looked up, since their places depend on
  // the draw. Both exist, because the items fill some of the squares and leave others.
  int free = 1;
  while (board.at(free).special) ++free;
  int taken = 1;
  while (!board.at(taken).special) ++taken;
  const QString before = board.at(taken).data;
  board.addGoblin(free);
  board.addGoblin(taken);
  // 0 is what the goblin draw returns for no goblin, so it has to be accepted and change nothing.
  board.addGoblin(0);
  EXPECT_EQ(board.at(free).data, QStringLiteral("$"));
  EXPECT_TRUE(board.at(free).special);
  EXPECT_EQ(board.at(taken).data, before);
}

// ---- Texts --------------------------------------------------------------------------------------

TEST(SnakesTexts, MasksTheQuestionWord) {
  struct Case {
    const char *word, *snake, *ladder;
  };
  // The snake hides the first half, rounded down: two of the five letters of "Katze". The ladder
  // hides half rounded up, starting one letter before the middle: three letters from the second
  // on. Trailing blanks do not count, and a single letter stays readable.
  const Case cases[] = {
      {"Hausfrau", "----frau", "Hau----u"},
      {"Haus", "--us", "H--s"},
      {"Katze", "--tze", "K---e"},
      {"a", "a", "a"},
      {"ab", "-b", "-b"},
      {"abc", "-bc", "--c"},
      {"Haus   ", "--us", "H--s"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(snakeMask(QLatin1String(c.word)), QLatin1String(c.snake)) << c.word;
    EXPECT_EQ(ladderMask(QLatin1String(c.word)), QLatin1String(c.ladder)) << c.word;
  }
}

TEST(SnakesTexts, TheEndOfTheGameByTheFinalScore) {
  struct Case {
    SnakesMover first;
    int mover, other;
    SnakesOutcome::Kind kind;
    const char *m1, *m2, *m3, *picture;
  };
  // The one who arrives first gets 10 points, and then the totals are compared. Against 20, a
  // score of 11 makes 21 and wins, 10 makes 20 and draws, 9 makes 19 and loses. The losing text
  // shows the sum, the winning text the two parts, and the picture is that of the winner.
  const Case cases[] = {
      {SnakesMover::Player1, 11, 20, SnakesOutcome::Won, "That was Great!", "Player 1 Won!   11+10 for winning", "Player 2 has 20", "Cat.ico"},
      {SnakesMover::Player1, 10, 20, SnakesOutcome::Draw, "Draw!", "A close game!", "Score is 20", "HndShake.ico"},
      {SnakesMover::Player1, 9, 20, SnakesOutcome::Lost, "Player 1 came in first but lost!", "Try harder to get more points!",
       "YOU: 19 / Computer: 20", "Computer.ico"},
      {SnakesMover::SecondLearner, 5, 3, SnakesOutcome::Won, "A great game!", "Player 2 Won!   5+10 for winning", "Player1 has 3", "rabbit.ico"},
      {SnakesMover::SecondLearner, 0, 10, SnakesOutcome::Draw, "Draw!", "Two good players!", "Score is 10", "HndShake.ico"},
      {SnakesMover::SecondLearner, -2, 9, SnakesOutcome::Lost, "Player 2 came first but lost!", "Try harder to get more points!",
       "Player 2: 8 / Player1: 9", "Cat.ico"},
      {SnakesMover::Computer, 4, 0, SnakesOutcome::Won, "Computer has Won!  4+ 10 for winning", "No chance against compubrains!",
       "Player1 has 0", "Computer.ico"},
      {SnakesMover::Computer, 2, 12, SnakesOutcome::Draw, "Draw!", "Tough game!", "Score is 12", "HndShake.ico"},
      {SnakesMover::Computer, 0, 11, SnakesOutcome::Lost, "Computer came first but lost!", "Can't beat human genious!",
       "COMPUTER: 10 / Player1: 11", "Cat.ico"},
  };
  for (const Case& c : cases) {
    const SnakesOutcome o = snakesOutcome(c.first, c.mover, c.other);
    EXPECT_EQ(o.kind, c.kind) << c.m1;
    EXPECT_EQ(o.message1, QLatin1String(c.m1));
    EXPECT_EQ(o.message2, QLatin1String(c.m2));
    EXPECT_EQ(o.message3, QLatin1String(c.m3));
    EXPECT_EQ(o.picture, QLatin1String(c.picture)) << c.m1;
  }
}

// ---- Throws and the walk ------------------------------------------------------------------------

TEST_F(SnakesRules, WithoutAChoicePlayer2ThrowsFirstAndTheTurnsAlternate) {
  ASSERT_NO_FATAL_FAILURE(plainBoard());
  // Throws for three turns: Player 2 to square 3, Player 1 to 4, and Player 2 again from 3 to 5.
  game.dice = {3, 4, 2};
  const SnakesGame::Move first = game.beginTurn();
  EXPECT_EQ(first.mover, SnakesMover::Computer);
  EXPECT_EQ(game.toPlaySay(), QStringLiteral("Play 2"));
  // A piece entering the board walks from square 1.
  EXPECT_EQ(first.path, (std::vector<int>{1, 2, 3}));
  // beginTurn already sets the new position. The path is returned for the drawing, which walkStep
  // does afterwards.
  EXPECT_EQ(game.position(SnakesMover::Computer), 3);
  // The throw is kept, because a word missing from the dictionary sends the piece back by it.
  EXPECT_EQ(game.penaltyThrow(), 3);
  const SnakesGame::Move second = game.beginTurn();
  EXPECT_EQ(second.mover, SnakesMover::Player1);
  EXPECT_EQ(second.path, (std::vector<int>{1, 2, 3, 4}));
  // The second learner takes over the computer's piece where it stands. Its path therefore starts
  // with square 3 and, for a throw of 2, has three entries.
  game.setPlayer2IsComputer(false);
  const SnakesGame::Move third = game.beginTurn();
  EXPECT_EQ(third.mover, SnakesMover::SecondLearner);
  EXPECT_EQ(third.path, (std::vector<int>{3, 4, 5}));
}

TEST_F(SnakesRules, ThePieceWalksOneSquareAtATimeAndTheSquareLeftIsRepainted) {
  ASSERT_TRUE(game.start());
  for (int f = 1; f <= 5; ++f) game.board().at(f).data = QStringLiteral("K");
  game.board().at(3).data = QString();  // the walk ends on a used square
  // Changing the data leaves the canvas as it was, so the squares are painted again before their
  // pictures are taken for comparison.
  for (int f = 1; f <= 5; ++f) game.redrawSquare(f, SnakesMover::Player1);
  // Squares are kept in board units and the canvas is larger by Scale, so position and size are
  // both multiplied.
  auto squareImage = [this](int field) {
    const SnakesSquare& s = game.board().at(field);
    return game.canvas().image().copy(s.x * SnakesCanvas::Scale, s.y * SnakesCanvas::Scale, SquareWidth * SnakesCanvas::Scale,
                                      SquareHeight * SnakesCanvas::Scale);
  };
  // The pictures of the pieces are plain colours, so one pixel in the middle tells whether a piece
  // stands there.
  auto centre = [this](int field) {
    const SnakesSquare& s = game.board().at(field);
    return game.canvas().image().pixelColor((s.x + SquareWidth / 2) * SnakesCanvas::Scale, (s.y + SquareHeight / 2) * SnakesCanvas::Scale);
  };
  // Taken before the walk, as the picture each square must have again once the piece has moved on.
  const QImage square1 = squareImage(1), square2 = squareImage(2);
  const QColor cat(255, 0, 255);
  next(true);
  game.dice = {3};
  const SnakesGame::Move move = game.beginTurn();
  ASSERT_EQ(move.path, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(squareImage(1), square1);  // nothing drawn before the first step
  game.walkStep(move, 0);
  EXPECT_EQ(centre(1), cat);
  game.walkStep(move, 1);
  EXPECT_EQ(squareImage(1), square1) << "the square left shows its letter again";
  EXPECT_EQ(centre(2), cat);
  game.walkStep(move, 2);
  EXPECT_EQ(squareImage(2), square2);
  EXPECT_EQ(centre(3), cat);
  // The question comes with finishTurn and not with beginTurn or a step, so the piece is seen to
  // arrive before a window opens.
  game.finishTurn(move);
  EXPECT_EQ(io.asked.size(), 1u);  // the used square's question
  EXPECT_EQ(io.lastGameMessage, QStringLiteral("Blank Field"));
}

TEST_F(SnakesRules, NoWordsMeansNoGame) {
  words.clear();
  // The words are needed before a board is laid out, so a refused start leaves the board empty.
  EXPECT_FALSE(game.start());
  EXPECT_TRUE(game.board().empty());
}

TEST_F(SnakesRules, AThrowOnto100MovesThereAndTheNextOneEndsTheGame) {
  ASSERT_NO_FATAL_FAILURE(plainBoard());
  game.setPosition(SnakesMover::Player1, 97);
  // Well away from 100, so that arriving there does not count as hitting the other piece.
  game.setPosition(SnakesMover::Computer, 40);
  next(true);
  // 97 + 3 is exactly 100, which is still on the board, so the letter square is played. The next
  // throw leads to 101: the game ends, the path is empty and the piece stays on 100.
  game.dice = {3};
  io.guesses = {"Katze"};  // the letter square's word
  game.playTurn();
  EXPECT_EQ(game.position(SnakesMover::Player1), 100);
  EXPECT_FALSE(game.ended());
  next(true);
  game.dice = {1};
  const SnakesGame::Move end = game.playTurn();
  EXPECT_TRUE(end.ended);
  EXPECT_TRUE(end.path.empty());
  EXPECT_EQ(game.position(SnakesMover::Player1), 100);
  ASSERT_TRUE(game.outcome().has_value());
  EXPECT_EQ(io.shown.back().popup, QStringLiteral("Champion"));
}

TEST_F(SnakesRules, LandingOnTheOtherPieceCostsItTwoBonusAndAsksNothing) {
  ASSERT_NO_FATAL_FAILURE(plainBoard());
  // 10 + 4 lands on 14, where the computer stands. The hit replaces the square's own play, so
  // Pickword does not open for the letter there.
  game.setPosition(SnakesMover::Player1, 10);
  game.setPosition(SnakesMover::Computer, 14);
  next(true);
  game.dice = {4};
  game.playTurn();
  EXPECT_TRUE(io.asked.empty());
  EXPECT_EQ(game.bonus(false), -2);
  EXPECT_EQ(game.hits(false), 1);
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_EQ(io.shown[0].popup, QStringLiteral("ComputerOuch"));
  EXPECT_EQ(io.shown[0].message1, QStringLiteral("Player 1 Hit Me?!"));
  EXPECT_EQ(io.shown[0].message2, QStringLiteral("Ouch! Lose 2 Bonus.."));

  game.dice = {4};
  // Player 1 still stands on 14, so moving the computer back to 10 and throwing 4 gives the same
  // hit the other way round. The turn has already passed to Player 2.
  game.setPosition(SnakesMover::Computer, 10);
  game.playTurn();  // Player 2 onto Player 1 on 14
  EXPECT_EQ(game.bonus(true), -2);
  EXPECT_EQ(game.hits(true), 1);
  EXPECT_EQ(io.shown.back().popup, QStringLiteral("Ouch"));
  EXPECT_EQ(io.shown.back().message1, QStringLiteral("Player 2 Hit Me?!"));
  EXPECT_EQ(io.shown.back().message2, QStringLiteral("Player 1 Lose 2 Bonus.."));
}

TEST_F(SnakesRules, TheTotalsAreWordsAndBonusAtEveryThrow) {
  ASSERT_NO_FATAL_FAILURE(plainBoard());
  game.setBonus(true, 4);
  game.setBonus(false, -1);
  // A wrong total on purpose. beginTurn works both totals out afresh from words and bonus: 0 + 4
  // for Player 1, and 0 - 1 for Player 2, so a total may be negative.
  game.setScore(true, 99);
  game.dice = {2};
  game.beginTurn();
  EXPECT_EQ(game.score(true), 4);
  EXPECT_EQ(game.score(false), -1);
}

// ---- The squares --------------------------------------------------------------------------------

TEST_F(SnakesRules, EachKindOfSquareAsksItsQuestionAndMovesOrPays) {
  struct Case {
    const char* what;
    const char* kind;
    int end;
    SnakesMover mover;
    bool right;
    int position;  // where the mover stands afterwards
    int bonus;     // the mover's bonus afterwards (starting from 3)
    int total;     // the mover's total afterwards (starting from 3)
    const char *popup, *message1, *message2;
    const char* squareAfter;  // what the square holds afterwards
    const char* asked;
  };
  // A reward raises the bonus first and then adds the whole new bonus to the total: 3 + 1 = 4 and
  // 3 + 4 = 7, or for the goblin 3 + 5 = 8 and 3 + 8 = 11. A goblin's loss takes the bonus to 0
  // and leaves the total at 3. On the computer's squares the learner answers, so a right answer
  // works against the computer and a wrong one for it.
  const Case cases[] = {
      {"blank, right", "", 0, SnakesMover::Player1, true, 30, 4, 7, "Yes", "Correct Answer!", "1 Bonus!", "", "answer 12"},
      {"blank, wrong", "", 0, SnakesMover::Player1, false, 30, 3, 3, "NO", "Wrong Answer!", "Answer was Haus", "", "answer 12"},
      {"blank, computer's, right", "", 0, SnakesMover::Computer, true, 30, 3, 3, "Yes", "Human Correct!", "Computer NO Bonus", "", "answer 12"},
      {"blank, computer's, wrong", "", 0, SnakesMover::Computer, false, 30, 4, 7, "NO", "That seems to be wrong!", "Answer was Haus", "",
       "answer 12"},
      {"snake, right", "-", 12, SnakesMover::Player1, true, 30, 4, 7, "Yes", "Got word!", "Killed Snake!", "", "answer 13"},
      {"snake, wrong", "-", 12, SnakesMover::Player1, false, 12, 3, 3, "NO", "Slide down ....", "Answer was Haus", "-", "answer 13"},
      {"snake, computer's, right", "-", 12, SnakesMover::Computer, true, 12, 3, 3, "Yes", "Slide Computer!", "Human Answer Correct!", "-",
       "answer 13"},
      {"snake, computer's, wrong", "-", 12, SnakesMover::Computer, false, 30, 4, 7, "NO", "Stay Computer!", "Answer was Haus", "-",
       "answer 13"},
      {"ladder, right", "+", 77, SnakesMover::Player1, true, 77, 4, 7, "Yes", "Word is Correct!!", "Climb Up!", "+", "answer 13"},
      {"ladder, wrong", "+", 77, SnakesMover::Player1, false, 30, 3, 3, "NO", "Stay put...", "Answer was Haus", "", "answer 13"},
      {"ladder, computer's, right", "+", 77, SnakesMover::Computer, true, 30, 3, 3, "Yes", "Stay Computer!", "Answer was Haus", "+",
       "answer 13"},
      {"ladder, computer's, wrong", "+", 77, SnakesMover::Computer, false, 77, 4, 7, "NO", "Climb Up!", "Answer was Haus", "+",
       "answer 13"},
      {"pit, right", "*", 30, SnakesMover::Player1, true, 30, 4, 7, "Yes", "Correct Answer!", "Saved from the Snakepit!", "", "word 14"},
      {"pit, wrong", "*", 30, SnakesMover::Player1, false, 1, 3, 3, "NO", "Snakebite! Go to Hospital!", "Answer: Haus/house", "*",
       "word 14"},
      {"pit, computer's, right", "*", 30, SnakesMover::Computer, true, 1, 3, 3, "Yes", "Correct Answer!", "Pushed into Snakepit!", "*",
       "word 14"},
      {"pit, computer's, wrong", "*", 30, SnakesMover::Computer, false, 30, 4, 7, "NO", "Snakes bit Human!", "Answer: Haus/house", "*",
       "word 14"},
      {"goblin, right", "$", 0, SnakesMover::Player1, true, 30, 8, 11, "Yes", "Tokkelossie Beaten!!", "5 Bonus Points!", "", "answer 16"},
      {"goblin, wrong", "$", 0, SnakesMover::Player1, false, 30, 0, 3, "NO", "Bewitched - Lost 3 Bonus!", "Answer was Haus", "",
       "answer 16"},
      {"goblin, computer's, right", "$", 0, SnakesMover::Computer, true, 30, 0, 3, "Yes", "Tokkelossie zapped!!!", "Computer LOST 3", "$",
       "answer 16"},
      {"goblin, computer's, wrong", "$", 0, SnakesMover::Computer, false, 30, 8, 11, "NO", "Tokkelossie Beat Human!!", "Answer was Haus",
       "$", "answer 16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Assigning a fresh object drops the scripts and notes of the case before, while the game goes
    // on using the same io member.
    io = ScriptedIo();
    // With a single entry the random choice of a word has one possible result, so "Haus" can be
    // expected in the messages.
    words = {{"house", "Haus"}};
    ASSERT_NO_FATAL_FAILURE(plainBoard());
    put(30, c.kind, c.end);
    // Marks the tail or top as taken, as placeItems does on a real board.
    if (c.end) game.board().at(c.end).special = true;
    const bool one = c.mover == SnakesMover::Player1;
    game.setPosition(c.mover, 30);
    // Square 50 is not the end of any case's move, so no hit disturbs the popups or the bonus.
    game.setPosition(one ? SnakesMover::Computer : SnakesMover::Player1, 50);
    game.setBonus(one, 3);
    game.setScore(one, 3);
    if (QLatin1String(c.kind) == QLatin1String("*")) {
      io.guesses = {c.right ? "  Haus" : "Hasu"};
      // Word and translation both have to be right on a pit. The wrong case gives the right
      // translation with a misspelt word, which must be enough to fail.
      io.translations = {c.right ? " house" : "house"};
    } else {
      // Leading blanks are tried on snake and ladder, whose entry is prefilled; used squares and
      // goblins get the exact word. "Hause" is one letter too long and has to be refused.
      io.answers = {c.right ? (QLatin1String(c.kind) == QLatin1String("") || QLatin1String(c.kind) == QLatin1String("$") ? "Haus" : "  Haus")
                            : "Hause"};
    }
    game.resolveSquare(c.mover);
    EXPECT_EQ(game.position(c.mover), c.position);
    EXPECT_EQ(game.bonus(one), c.bonus);
    EXPECT_EQ(game.score(one), c.total);
    ASSERT_FALSE(io.shown.empty());
    EXPECT_EQ(io.shown.front().popup, QLatin1String(c.popup));
    EXPECT_EQ(io.shown.front().message1, QLatin1String(c.message1));
    EXPECT_EQ(io.shown.front().message2, QLatin1String(c.message2));
    EXPECT_EQ(game.board().at(30).data, QLatin1String(c.squareAfter));
    ASSERT_FALSE(io.asked.empty());
    EXPECT_EQ(io.asked.back(), QLatin1String(c.asked));
    // Once the square is resolved the turn belongs to the other player, whichever way the answer
    // went.
    EXPECT_EQ(game.toPlaySay(), one ? QStringLiteral("Play 2") : QStringLiteral("Play 1"));
    EXPECT_TRUE(GLO.Message1.isBlank());
  }
}

TEST_F(SnakesRules, TheQuestionsShowTheMaskedWordAndTheGoblinFlashesIt) {
  words = {{"housewife", "Hausfrau"}};
  ASSERT_NO_FATAL_FAILURE(plainBoard());
  put(30, "-", 12);
  game.setPosition(SnakesMover::Player1, 30);
  // No answer is scripted, so the mask itself is confirmed and judged. The entry and the titles
  // were noted before that.
  game.resolveSquare(SnakesMover::Player1);
  EXPECT_EQ(io.prefilled, QStringLiteral("----frau"));
  EXPECT_EQ(io.lastGameMessage, QStringLiteral("Snake"));
  EXPECT_EQ(io.lastMessage1, QStringLiteral("Add missing part of word!!!"));

  put(30, "+", 80);
  game.setPosition(SnakesMover::Computer, 30);
  game.resolveSquare(SnakesMover::Computer);
  EXPECT_EQ(io.prefilled, QStringLiteral("Hau----u"));
  EXPECT_EQ(io.lastGameMessage, QStringLiteral("Compu-Ladder"));
  // The letters offered are the word's own, in some order.
  QString offered = io.lastMessage1.mid(QStringLiteral("USE these letters:- ").size());
  // The letters are offered shuffled, so both strings are sorted. Equal results mean the same
  // letters in the same numbers, including the doubled "a" and "u".
  std::sort(offered.begin(), offered.end());
  QString letters = QStringLiteral("Hausfrau");
  std::sort(letters.begin(), letters.end());
  EXPECT_EQ(offered, letters);

  // Drops the windows of the snake and the ladder, so the indexes below refer to the goblin alone.
  io.asked.clear();
  put(40, "$");
  game.setPosition(SnakesMover::Player1, 40);
  game.resolveSquare(SnakesMover::Player1);
  ASSERT_EQ(io.asked.size(), 2u);
  EXPECT_EQ(io.asked[0], QStringLiteral("flash 15 Hausfrau"));
  EXPECT_EQ(io.asked[1], QStringLiteral("answer 16"));
  EXPECT_EQ(io.lastMessage1, QStringLiteral("Type the word you have seen!"));
  // The entry has to be empty here, since the word was in sight a moment before and must be typed
  // from memory.
  EXPECT_EQ(io.prefilled, QString());
}

TEST_F(SnakesRules, ALetterSquareTakesADictionaryWordOnce) {
  ASSERT_NO_FATAL_FAILURE(plainBoard());
  put(30, "H");
  game.setPosition(SnakesMover::Player1, 30);
  // resolveSquare is called without a throw, so the throw that sets the length of a move back is
  // given by hand.
  game.setPenaltyThrow(4);
  io.guesses = {"Hund"};
  game.resolveSquare(SnakesMover::Player1);
  EXPECT_EQ(io.asked.front(), QStringLiteral("pickword Player 1: Make word with: H"));
  EXPECT_EQ(game.wordList(true), QStringList{QStringLiteral("Hund")});
  EXPECT_EQ(game.words(true), 1);
  EXPECT_EQ(game.hLast(), QStringLiteral("Hund"));
  EXPECT_EQ(io.shown.back().message1, QStringLiteral("Player 1 found"));
  EXPECT_EQ(io.shown.back().message2, QStringLiteral("Hund"));
  EXPECT_EQ(game.board().at(30).data, QString());
  // Collects the letters of the squares played and not those of the words: after "Katze" on a B
  // square it grows by B.
  EXPECT_EQ(game.letterString(), QStringLiteral("H"));

  // A word of another letter is taken too when the dictionary has it.
  put(30, "B");
  io.guesses = {"Katze"};
  game.resolveSquare(SnakesMover::Player1);
  EXPECT_EQ(game.words(true), 2);

  // The same word again: back 2, the last word blanked.
  put(30, "H");
  io.guesses = {"Hund"};
  game.resolveSquare(SnakesMover::Player1);
  // A repeated word costs a fixed two squares whatever the throw, so 30 becomes 28. The word count
  // is not raised, but the square's letter is still added.
  EXPECT_EQ(game.position(SnakesMover::Player1), 28);
  EXPECT_EQ(io.shown.back().message1, QStringLiteral("Selected Before!"));
  EXPECT_EQ(io.shown.back().message2, QStringLiteral("Move back 2"));
  EXPECT_EQ(game.hLast(), QString());
  EXPECT_EQ(game.letterString(), QStringLiteral("HBH"));

  // A word the dictionary lacks: back by the throw; from square 2 the piece stops on 1.
  put(28, "H");
  io.guesses = {"Hinz"};
  game.resolveSquare(SnakesMover::Player1);
  // Back by the throw: 28 - 4 = 24. From square 2 the same throw would lead below the board, so
  // the piece stops on 1.
  EXPECT_EQ(game.position(SnakesMover::Player1), 24);
  EXPECT_EQ(io.shown.back().message1, QStringLiteral("Word not in dictionary!"));
  EXPECT_EQ(io.shown.back().message2, QStringLiteral("Back 4"));
  put(2, "H");
  game.setPosition(SnakesMover::Player1, 2);
  io.guesses = {""};  // closed without typing: a blank word is looked up and not found
  game.resolveSquare(SnakesMover::Player1);
  EXPECT_EQ(game.position(SnakesMover::Player1), 1);
}

TEST_F(SnakesRules, TheListOfALetterAndItsTranslation) {
  ASSERT_NO_FATAL_FAILURE(plainBoard());
  game.setPenaltyThrow(3);
  game.setPosition(SnakesMover::Computer, 60);

  struct Case {
    const char* what;
    const char* letter;
    SnakesMover mover;
    const char *word, *translation;
    int position, bonus, words;
    const char *message1, *message2;
  };
  // A refused word costs twice the throw: 30 - 2 * 3 = 24. The list holds "Hand", so the second
  // learner's "hand" is refused although a dictionary lookup would ignore case. "Katze" is refused
  // as well, though it exists, because it is not in the list for H.
  const Case cases[] = {
      {"no word with the letter", "Q", SnakesMover::Player1, "", "", 30, 3, 0, "Bonus! No such word!", "Points = 3"},
      {"a word of the list with its translation", "H", SnakesMover::Player1, "Haus", "house", 30, 0, 1, "Player 1 found", "Haus"},
      {"a wrong translation", "H", SnakesMover::Player1, "Haus", "home", 24, 0, 1, "Double Penalty!", "Word not found! Back 6"},
      {"a word of another letter", "H", SnakesMover::Player1, "Katze", "cat", 24, 0, 1, "Double Penalty!", "Word not found! Back 6"},
      {"the second learner", "H", SnakesMover::SecondLearner, "hand", "hand", 24, 0, 0, "Double Penalty!", "Word not found! Back 6"},
      {"the second learner, right", "H", SnakesMover::SecondLearner, "Hand", "hand", 30, 0, 1, "Player 2 found", "Hand"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    io = ScriptedIo();
    const bool one = c.mover == SnakesMover::Player1;
    game.setPlayer2IsComputer(one);
    ASSERT_NO_FATAL_FAILURE(plainBoard());
    put(30, c.letter);
    game.setPosition(c.mover, 30);
    game.setPosition(one ? SnakesMover::Computer : SnakesMover::Player1, 60);
    game.setBonus(one, 0);
    game.setPenaltyThrow(3);
    // Pickword takes "=", which asks for the list of the letter; the word window takes the second
    // entry. For "Q" the list is empty, so the throw is paid as bonus and the second entry stays
    // unused.
    io.guesses = {"=", c.word};
    io.translations = {c.translation};
    game.resolveSquare(c.mover);
    EXPECT_EQ(game.position(c.mover), c.position);
    EXPECT_EQ(game.bonus(one), c.bonus);
    EXPECT_EQ(game.words(one), c.words);
    EXPECT_EQ(io.shown.back().message1, QLatin1String(c.message1));
    EXPECT_EQ(io.shown.back().message2, QLatin1String(c.message2));
    if (QLatin1String(c.letter) == QLatin1String("H")) {
      EXPECT_EQ(io.available, (QStringList{"Hund", "Haus", "Hand"}));
      EXPECT_EQ(io.lastMessage1, c.mover == SnakesMover::SecondLearner ? QStringLiteral("Enter a word from the list! 3")
                                                                       : QStringLiteral("Enter a word from the list!"));
    }
    // Both inputs are blanked after the square, so the next question cannot begin with this
    // player's entry.
    EXPECT_TRUE(GLO.GuessWord.isBlank());
    EXPECT_TRUE(GLO.StudentAnswer.isBlank());
  }
}

TEST_F(SnakesRules, TheComputerChoosesAWordItHasNotTakenYet) {
  ASSERT_NO_FATAL_FAILURE(plainBoard());
  game.setPenaltyThrow(5);
  // Three rounds for the three words with H. The choice is random, so the words taken are sorted
  // before they are compared, and a word chosen twice would leave one missing.
  for (int round = 0; round < 3; ++round) {
    put(40, "H");
    game.setPosition(SnakesMover::Computer, 40);
    game.resolveSquare(SnakesMover::Computer);
    EXPECT_EQ(game.board().at(40).data, QString());
    EXPECT_EQ(io.shown.back().message1, QStringLiteral("Computer found"));
    EXPECT_EQ(io.shown.back().message2, game.cLast());
  }
  QStringList taken = game.wordList(false);
  taken.sort();
  EXPECT_EQ(taken, (QStringList{"Hand", "Haus", "Hund"}));
  EXPECT_EQ(game.words(false), 3);
  // Every word of the letter taken: the throw as bonus.
  put(40, "H");
  // No word with H is left for the computer. It gets the throw of 5 as bonus, stays on its square,
  // and its last word is blanked.
  game.resolveSquare(SnakesMover::Computer);
  EXPECT_EQ(io.shown.back().message1, QStringLiteral("Not in dictionary!"));
  EXPECT_EQ(io.shown.back().message2, QStringLiteral("BONUS Points = 5"));
  EXPECT_EQ(game.bonus(false), 5);
  EXPECT_EQ(game.cLast(), QString());
  EXPECT_TRUE(io.asked.empty());  // the computer's letters ask the learner nothing
}

TEST_F(SnakesRules, APenaltyMoveOntoTheOtherPieceCreditsThePlayerWhoWasHit) {
  // The second learner moves back onto Player 1: Player 1 was hit.
  game.setPlayer2IsComputer(false);
  ASSERT_NO_FATAL_FAILURE(plainBoard());
  put(30, "H");
  game.setPosition(SnakesMover::SecondLearner, 30);
  game.setPosition(SnakesMover::Player1, 26);
  // 30 - 4 = 26 puts the piece exactly on Player 1's square. A hit by a move back raises the count
  // and shows the popup, but does not take the two bonus points a direct hit costs.
  game.setPenaltyThrow(4);
  io.guesses = {"Xylophon"};
  game.resolveSquare(SnakesMover::SecondLearner);
  EXPECT_EQ(game.position(SnakesMover::SecondLearner), 26);
  EXPECT_EQ(game.hits(true), 1);
  EXPECT_EQ(game.hits(false), 0);
  EXPECT_EQ(io.shown.back().popup, QStringLiteral("Ouch"));
  EXPECT_EQ(io.shown.back().message1, QStringLiteral("Player 2 Hit Me?!"));
  EXPECT_EQ(game.bonus(true), 0);  // no bonus changes hands

  // Player 1 moves back onto Player 2: Player 2 was hit.
  io = ScriptedIo();
  // The second learner still stands on 26 and the throw is still 4, so the same refused word now
  // sends Player 1 onto that piece.
  put(30, "H");
  game.setPosition(SnakesMover::Player1, 30);
  io.guesses = {"Xylophon"};
  game.resolveSquare(SnakesMover::Player1);
  EXPECT_EQ(game.hits(false), 1);
  EXPECT_EQ(game.hits(true), 1);
  EXPECT_EQ(io.shown.back().popup, QStringLiteral("ComputerOuch"));
  EXPECT_EQ(io.shown.back().message1, QStringLiteral("Human Hit Me?!"));
  EXPECT_EQ(io.shown.back().message2, QStringLiteral("Ouch!"));
}

TEST_F(SnakesRules, TheLetterStringKeeps144Letters) {
  ASSERT_NO_FATAL_FAILURE(plainBoard());
  game.setPenaltyThrow(1);
  for (int i = 0; i < 150; ++i) {
    // The last six squares carry another letter. A string that dropped its oldest letters would
    // end in Q, so the result shows that a full string takes no more.
    put(70, i < 144 ? "H" : "Q");
    game.setPosition(SnakesMover::Computer, 70);
    game.resolveSquare(SnakesMover::Computer);
  }
  EXPECT_EQ(game.letterString(), QString(144, QLatin1Char('H')));
}

TEST_F(SnakesRules, TheWordListIsLoadedAgainWhenAlmostEmpty) {
  words = {{"dog", "Hund"}, {"dog", "Hund"}, {"cat", "Katze"}};
  ASSERT_NO_FATAL_FAILURE(plainBoard());
  EXPECT_EQ(game.shownList().size(), 3u);  // two rows with the same word give two entries
  // Five questions from three entries: without loading again the list would be used up before the
  // loop ends.
  for (int i = 0; i < 5; ++i) {
    put(30, "");
    game.setPosition(SnakesMover::Player1, 30);
    game.resolveSquare(SnakesMover::Player1);
    EXPECT_GE(game.shownList().size(), 1u);
  }
}

// ---- The end and the drawing layer ---------------------------------------------------------------

TEST_F(SnakesRules, TheGameEndsBeyond100ForEachKindOfMover) {
  struct Case {
    SnakesMover mover;
    int moverScore, otherScore;
    const char *message1, *picture;
  };
  // With the 10 points for arriving first, 5 becomes 15 and is compared with 14, 15 and 16, which
  // gives a win, a draw and a loss. The last case wins with 12 against 1.
  const Case cases[] = {
      {SnakesMover::Player1, 5, 14, "That was Great!", "C:\\ZVQ_Main\\icons\\Cat.ico"},
      {SnakesMover::Player1, 5, 15, "Draw!", "C:\\ZVQ_Main\\icons\\HndShake.ico"},
      {SnakesMover::Computer, 5, 16, "Computer came first but lost!", "C:\\ZVQ_Main\\icons\\Cat.ico"},
      {SnakesMover::SecondLearner, 2, 1, "A great game!", "C:\\ZVQ_Main\\icons\\rabbit.ico"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message1);
    io = ScriptedIo();
    game.setPlayer2IsComputer(c.mover != SnakesMover::SecondLearner);
    ASSERT_NO_FATAL_FAILURE(plainBoard());
    const bool one = c.mover == SnakesMover::Player1;
    game.setPosition(c.mover, 98);
    // The points are given as bonus because the throw works the totals out again from words and
    // bonus; a score set directly would be lost.
    game.setBonus(one, c.moverScore);
    game.setBonus(!one, c.otherScore);
    next(one);
    // 98 + 3 goes beyond 100, so the game ends at once: the piece stays on 98 and the final popup
    // is the only one shown.
    game.dice = {3};
    game.playTurn();
    ASSERT_TRUE(game.ended());
    ASSERT_EQ(io.shown.size(), 1u);
    EXPECT_EQ(io.shown[0].popup, QStringLiteral("Champion"));
    EXPECT_EQ(io.shown[0].message1, QLatin1String(c.message1));
    EXPECT_EQ(io.shown[0].imagePath, QLatin1String(c.picture));
    EXPECT_EQ(game.position(c.mover), 98);
    EXPECT_TRUE(GLO.Message1.isBlank());
  }
}

// The lines the board shows are those of the snakes and ladders that act, whole: each acting
// item's line in its colour (a snake's may lie under a ladder's), and no line pixel anywhere else
// (no line of a used-up item, none left by a placement).  Failures name the line.
void expectTheLinesOfTheActingItems(SnakesGame& game, const std::string& when) {
  // One expected line in canvas pixels, with the square it belongs to for the failure message.
  struct Segment {
    QPointF from, to;
    QRgb colour;
    int field;
  };
  const QRgb green = qRgb(0, 128, 0), blue = qRgb(0, 0, 255);
  std::vector<Segment> segments;
  for (int f = 1; f <= BoardSquares; ++f) {
    const SnakesSquare& s = game.board().at(f);
    const bool snake = s.data == QLatin1String("-"), ladder = s.data == QLatin1String("+");
    // Data and mark both count: a square whose item is used up or whose mark is gone must not show
    // a line.
    if ((!snake && !ladder) || !s.special) continue;
    const SnakesSquare& e = game.board().at(s.end);
    // A line joins the top left corners of the two squares, so the corners are scaled without
    // adding half a square.
    segments.push_back({QPointF(s.x, s.y) * SnakesCanvas::Scale, QPointF(e.x, e.y) * SnakesCanvas::Scale, snake ? green : blue, f});
  }
  // This format has 32 bits for each pixel, which the scan line loops below rely on when they read
  // a line as QRgb values.
  const QImage image = game.canvas().image().convertToFormat(QImage::Format_RGB32);
  for (const Segment& l : segments)
    for (int i = 1; i < 10; ++i) {
      // Nine points inside the line at tenths of its length. The two ends are left out.
      const QPointF p = l.from + (l.to - l.from) * (i / 10.0);
      const QRgb seen = image.pixel(p.toPoint()) & 0xffffff;
      EXPECT_TRUE(seen == (l.colour & 0xffffff) || (l.colour == green && seen == (blue & 0xffffff)))
          << when << ": the line of the item on " << l.field << " is covered at " << i << "/10";
    }
  // Distance from a point to the line piece and not to the endless line. Clamping t to 0..1 makes
  // points beyond an end measure to that end. The length is not zero, because an item never ends
  // on its own square.
  auto distance = [](QPointF p, const Segment& l) {
    const QPointF d = l.to - l.from;
    const double t = std::clamp(QPointF::dotProduct(p - l.from, d) / QPointF::dotProduct(d, d), 0.0, 1.0);
    const QPointF q = l.from + d * t;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
  };
  // A line is four pixels wide: a pixel of its colour counts when it starts a 2x2 block of that
  // colour (a letter's smoothed edge may hold a single one).
  int stray = 0;
  QPoint first;
  // Both loops stop one short of the edge, because each step also reads the pixel to the right and
  // the line below.
  for (int y = 0; y + 1 < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const auto* below = reinterpret_cast<const QRgb*>(image.constScanLine(y + 1));
    for (int x = 0; x + 1 < image.width(); ++x) {
      const QRgb c = line[x] & 0xffffff;
      if (c != (green & 0xffffff) && c != (blue & 0xffffff)) continue;
      if ((line[x + 1] & 0xffffff) != c || (below[x] & 0xffffff) != c || (below[x + 1] & 0xffffff) != c) continue;
      // The colour has to match too, so a blue pixel beside a snake's green line is not excused by
      // it.
      const bool near = std::any_of(segments.begin(), segments.end(), [&](const Segment& l) {
        return (l.colour & 0xffffff) == c && distance(QPointF(x, y), l) <= 4.0;  // the pen's square cap reaches past the corner
      });
      // The count rises for stray pixels alone, and the first one found is kept for the message.
      if (!near && stray++ == 0) first = QPoint(x, y);
    }
  }
  EXPECT_EQ(stray, 0) << when << ": line pixels of no acting item, the first at " << first.x() << "," << first.y();
}

TEST_F(SnakesRules, TheBoardShowsTheLinesOfExactlyTheItemsThatAct) {
  game.setPlayer2IsComputer(true);
  // Counts snakes and ladders, the two kinds that have a line. Pits and goblins are left out, so a
  // new goblin does not change the number.
  auto items = [&] {
    int n = 0;
    for (int f = 1; f <= BoardSquares; ++f) {
      const QString& data = game.board().at(f).data;
      n += data == QLatin1String("-") || data == QLatin1String("+") ? 1 : 0;
    }
    return n;
  };
  int usedUp = 0;  // items used up over all the games: the games reach the case
  for (quint32 seed = 1; seed <= 60; ++seed) {
    RandomSource::instance().seed(seed);
    ASSERT_TRUE(game.start());
    expectTheLinesOfTheActingItems(game, "seed " + std::to_string(seed) + " set up");
    // A game played on: walks repaint squares, items are used up, goblins come and show.
    for (int turn = 1; turn <= 30 && !game.ended(); ++turn) {
      // Throws and goblin squares come from the source seeded above, so a failing seed and turn
      // can be played again. A goblin drawn onto a taken square is simply not placed.
      game.dice = {randomBetween(1, 6)};
      game.goblins = {randomBetween(1, BoardSquares)};
      // Odd turns type a fixed word and even turns an empty one, so over many games questions are
      // answered both right and wrong.
      io.answers = {turn % 2 ? QStringLiteral("Haus") : QString()};
      const int before = items();
      game.playTurn();
      usedUp += before - items();
      expectTheLinesOfTheActingItems(game, "seed " + std::to_string(seed) + " turn " + std::to_string(turn));
      // The first wrong board ends the test. Later turns would repeat the same failure for a board
      // already known to be wrong.
      if (HasFailure()) return;
    }
  }
  // Without this the test could pass although no game had removed an item, and the removal of a
  // line would not have been checked.
  EXPECT_GT(usedUp, 0);
}

TEST_F(SnakesRules, StartTwiceGivesTwoBoardsAndEveryThrowMayHideAGoblin) {
  ASSERT_TRUE(game.start());
  QStringList first;
  for (const SnakesSquare& s : game.board().inDrawingOrder()) first << s.data;
  // The source is not seeded again in between, so the second start goes on with later draws and
  // gives another layout.
  ASSERT_TRUE(game.start());
  QStringList second;
  for (const SnakesSquare& s : game.board().inDrawingOrder()) second << s.data;
  EXPECT_NE(first, second);

  int free = 1;
  while (game.board().at(free).special) ++free;
  // A copy of the image that later drawing does not change, since QImage shares its data until one
  // side is written.
  const QImage before = game.canvas().image();
  game.goblins = {free};
  game.dice = {1};
  // beginTurn places the goblin as part of the throw. walkStep is not called, so no piece has
  // passed over the square when the pictures are compared.
  game.beginTurn();
  EXPECT_EQ(game.board().at(free).data, QStringLiteral("$"));
  // Hidden: the square is not drawn until a piece passes over it.
  const SnakesSquare& s = game.board().at(free);
  EXPECT_EQ(game.canvas().image().copy(s.x * 2, s.y * 2, 48, 50), before.copy(s.x * 2, s.y * 2, 48, 50));
}

}  // namespace
