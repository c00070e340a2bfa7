// "Funnels & Buckets": a word in the home language and five words in the learn language; the
// learner picks the right one by its number (Select Word, Falling Words, Scramble) or shoots the
// four wrong ones (Shoot Wrong) against a countdown.  Right answers earn the level's points;
// wrong ones go to the wrong-answer list and the learner's don't-know list.
//
// What must stay true:
// - No nested event loop: the answer windows are a panel of the game window, drawn on a retained
//   layer (FallingLayer), every tick comes from a ProgramTimer, and the popups are started and
//   waited for through GameFlow.  Only the settings form is called.
// - A word ends once: by one typed character (a key, not a mouse click into the entry), by the
//   fourth wrong answer shot or the right one shot, or by the countdown; each word drawn is
//   counted done and taken off the list.
// - The settings are game 6's GamesConfigDefaults record; the speed step runs on opening, on a
//   change of play option, after the settings form and after every word.
#pragma once

#include "common/ProcedureNames.h"
#include "FunnelsRules.h"
#include "GameWindowParts.h"
#include "common/TextTranslation.h"
#include "GameWordList.h"
#include "platform/window/MadeWhenShown.h"
#include "platform/window/WindowManager.h"

#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QVBoxLayout;

namespace lexo {
class ProgramTimer;
}

namespace lexo::games {

class GameFlow;

// The answer window's drawing layer: what is drawn stays until it is cleared.
class FallingLayer : public QWidget {
  Q_OBJECT

 public:
  explicit FallingLayer(QWidget* parent);
  void clear();
  // A text at (x, y) in the game's units, beside a small light-yellow marker box.
  void drawText(int x, int y, const QString& text);
  // A red bar marking a shot answer.
  void drawBar(int x, int y);
  const QStringList& drawn() const { return drawn_; }  // the texts on the layer, for a look
  QSize sizeHint() const override { return {560, 300}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage layer_;
  QStringList drawn_;
};

class Funnels : public WindowManager {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Funnels;
  static constexpr int GameNumber = 6;

  explicit Funnels(Context& context);
  ~Funnels() override;

  PlayOption playOption() const { return option_; }

 protected:
  void openTables() override;
  QWidget* createWindow() override;
  // Fills the window before it is first shown, so it is laid out and painted once, filled.
  int Init() override;
  bool takeCloseRequest() override;

 private:
  QString translated(const char* key);
  // The game's texts; an entry missing from the message table is added when the window closes,
  // so that opening the game only reads the table.
  common::LookUpsAddedLater lookUps_{*this, common::lookUpCopies::Funnels};
  void fill();
  void makeAnswerWindow();
  void readSettings();
  void readOptions();
  void speedStep();
  void reloadWords();
  void showCounters();
  void choosePlayOption(PlayOption option);
  void showOptionCaption();

  void next();
  void playWord();
  void tick();
  void drawFalling();
  void shoot(int answer);
  void endWord(bool timeUp, const QString& typed);
  void afterWord();
  void finishPress();
  void fillPairList();
  void setPreview(bool on);
  void settings();

  std::unique_ptr<GameWordList> words_;
  GameComments comments_;
  WrongAnswers wrong_;
  GameFlow* flow_ = nullptr;
  ProgramTimer* ticker_ = nullptr;

  PlayOption option_ = PlayOption::SelectWord;
  FunnelsScore score_;
  GameWord current_;
  QString learn_;
  QString currentWord_;
  Answers answers_;
  std::optional<ShootRound> shooting_;
  QString speedCaption_;
  int answerTime_ = 0;
  int points_ = 0;
  int wordsPerPress_ = 1;
  bool sounds_ = false;
  int countdown_ = 0;
  int zeitVorbei_ = 0;
  int ticks_ = 0;
  int remaining_ = 0;
  int done_ = 0;
  bool awaiting_ = false;
  bool playing_ = false;
  std::array<QPoint, 5> shootAt_{};

  QButtonGroup* options_ = nullptr;
  QWidget* optionBox_ = nullptr;
  QLabel* optionCaption_ = nullptr;
  QLabel* guessWord_ = nullptr;
  QLabel* speed_ = nullptr;
  QLabel* hasTime_ = nullptr;
  QLabel* quickfire_ = nullptr;
  QLabel* quickfireCaption_ = nullptr;
  QLabel* wordsPerPressShown_ = nullptr;
  QLabel* scores_[4] = {};    // Score, Bonus, Record, Your Total
  QLabel* counters_[5] = {};  // In List, To Do, Done, right, wrong
  QLabel* languages_[2] = {};
  QLabel* books_[2] = {};
  QTableWidget* wrongList_ = nullptr;
  GamePanes panes_;
  // The word list and the rules shown by "Preview" are made then (previewPanesMade_); the word
  // list is filled when shown, and again only after the words were read anew (pairListFilled_).
  QTableWidget* pairList_ = nullptr;
  QPlainTextEdit* rules_ = nullptr;
  window::MadeWhenShown pairListFilled_{[this] { fillPairList(); }};
  window::MadeWhenShown previewPanesMade_{[this] { makePreviewPanes(panes_, pairList_, rules_, rulesText_); }};
  QVBoxLayout* column_ = nullptr;  // the window's rows, where the answer window goes in
  // The answer window and its controls, made when the first word is played (makeAnswerWindow).
  QFrame* answerWindow_ = nullptr;
  window::MadeWhenShown answerWindowMade_{[this] { makeAnswerWindow(); }};
  QLabel* zeit_ = nullptr;
  QLabel* answerWord_ = nullptr;
  QLabel* instruction_ = nullptr;
  QLabel* answerLabels_[5] = {};
  QLineEdit* letter_ = nullptr;
  QPushButton* shootButtons_[5] = {};
  FallingLayer* layer_ = nullptr;
  QPushButton* nextButton_ = nullptr;
  QCheckBox* preview_ = nullptr;
  QPushButton* reload_ = nullptr;
  QPushButton* timerButton_ = nullptr;
  QPushButton* exit_ = nullptr;
  QString rulesText_;
  QString instructions_[3];
};

void registerFunnels();

}  // namespace lexo::games
