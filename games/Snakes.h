// "Snakes and Ladders" (game 18): the learner against the computer or a second learner on a
// board of 100 lettered squares.  The rules live in SnakesGame; this window shows the board's
// drawing layer and the counters, runs the walk one square per tick of the program's clock with
// input blocked, and runs the answer windows, Pickword and the popups the rules ask for.
//
// What must stay true: the window reads its settings record (game 18) when it opens; "Start"
// sets up a fresh board until the first throw and then stays disabled; a game without words
// says so and does not start; "Roll Dice" is enabled only between throws of a running game; the
// word list view is shown only before the first throw.
#pragma once

#include "common/ProcedureNames.h"
#include "SnakesDictionaryChecks.h"
#include "SnakesGame.h"
#include "platform/clock/ProgramClock.h"
#include "platform/window/MadeWhenShown.h"
#include "platform/window/WindowManager.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTextEdit;

namespace lexo::games {

class SnakesBoardView;

class Snakes : public WindowManager, public SnakesIo {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Snakes;
  static constexpr const char* Tag = "FindWord";
  static constexpr int GameNumber = 18;
  // The walk's delay per square for each display refresh the setting counts.
  static constexpr int MillisecondsPerRefresh = 5;

  explicit Snakes(Context& context);
  ~Snakes() override;

  SnakesGame& game() { return *game_; }
  bool walking() const { return walk_.has_value(); }

  // SnakesIo
  void answerWindow(int seconds) override;
  void wordAndTranslationWindow(int seconds) override;
  void flashWord(int tenths) override;
  void pickword() override;
  void popup(const QString& name) override;
  void showAvailable(const QStringList& words) override;
  void hideAvailable() override;
  void changed() override;

  // The words of the chosen word list as the game draws them (only rows in use), read through
  // the games' shared word list.
  std::vector<SnakesWord> loadActiveWordList();
  // The rules text for the learn language.
  QString rulesText();

 protected:
  void openTables() override;
  QWidget* createWindow() override;
  int Init() override;
  bool takeCloseRequest() override;

  // The game the window plays; a test gives one with scripted dice.
  virtual std::unique_ptr<SnakesGame> makeGame(SnakesIo& io, SnakesDictionary& dictionary);
  SnakesGame::LoadWords wordLoader();
  SnakesGame::Translate translator();
  SnakesGame::LoadPicture pictureLoader();

 private:
  void readSettings();
  void startGame();
  void rollDice();
  void walkTick();
  void endWalk();
  void showCounters();
  void showWordList();
  void setInputBlocked(bool blocked);
  // The word list view and the available words over the board, made on first need.
  void makeHiddenLists();

  std::unique_ptr<SnakesDictionaryChecks> dictionary_;
  std::unique_ptr<SnakesGame> game_;
  SnakesSettings settings_;
  bool rolled_ = false;
  std::optional<SnakesGame::Move> walk_;
  size_t walkStep_ = 0;
  ProgramTimer* walkTimer_ = nullptr;
  QString book_;

  SnakesBoardView* board_ = nullptr;
  QTableWidget* viewCurrent_ = nullptr;
  window::MadeWhenShown hiddenListsMade_{[this] { makeHiddenLists(); }};
  QTableWidget* dictionaryList_ = nullptr;
  QLabel* toPlaySay_ = nullptr;
  QLabel* dice_ = nullptr;
  QLabel* locBook_ = nullptr;
  QLabel* hLast_ = nullptr;
  QLabel* cLast_ = nullptr;
  QTableWidget* list2_ = nullptr;
  QTableWidget* list3_ = nullptr;
  QLabel* counters_[2][4] = {};
  QTextEdit* showRules_ = nullptr;
  QLabel* letterString_ = nullptr;
  QRadioButton* whoStartsPlayer1_ = nullptr;
  QRadioButton* whoStartsPlayer2_ = nullptr;
  QRadioButton* player2Human_ = nullptr;
  QRadioButton* player2Computer_ = nullptr;
  QLabel* humanIs_ = nullptr;
  QLabel* computerIs_ = nullptr;
  QPushButton* drawButton_ = nullptr;
  QPushButton* rollDice_ = nullptr;
  QCheckBox* view_ = nullptr;
  QPushButton* askew_ = nullptr;
  QPushButton* close_ = nullptr;
};

// Defines "Snakes" and its word-entry window "Pickword" as procedures.
void registerSnakes();

}  // namespace lexo::games
