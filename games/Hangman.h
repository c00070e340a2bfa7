// "Hangman / Guilottine": a word of the learn language behind underscores, guessed letter by
// letter against a countdown; every wrong letter shows the next gallows picture, and a letter's
// time running out (or a typed "6") asks for the whole word in the final-answer window.
//
// What must stay true:
// - The game never runs a nested event loop of its own: the letter window is a panel of the game
//   window, the ticks come from a ProgramTimer, and the popups and the final-answer window are
//   started; the game goes on when they close (GameFlow).  Only the settings form is called.
// - The settings are game 1's GamesConfigDefaults record, read when the window opens and after
//   the settings form; the speed step runs then and after every word, so a time typed into the
//   letter or answer entry holds until the current word ends.
// - The game writes nothing but the globals it shares with its windows; the don't-know list is
//   not touched.
#pragma once

#include "common/ProcedureNames.h"
#include "GameWindowParts.h"
#include "common/TextTranslation.h"
#include "GameWordList.h"
#include "HangmanRules.h"
#include "platform/window/MadeWhenShown.h"
#include "platform/window/WindowManager.h"

#include <memory>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QGridLayout;
class QVBoxLayout;

namespace lexo {
class AlertKeys;
class ProgramTimer;
}

namespace lexo::games {

class GameFlow;

class Hangman : public WindowManager {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Hangman;
  static constexpr int GameNumber = 1;
  static constexpr const char* AlphabetKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.,!?:;";

  explicit Hangman(Context& context);
  ~Hangman() override;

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
  common::LookUpsAddedLater lookUps_{*this, common::lookUpCopies::Hangman};
  void fill();
  void makeWordPanels();
  void readSettings();
  void readOptions();
  void speedStep();
  void showAlphabet();
  void reloadWords();
  void showCounters();
  void showWord();
  void setPicture(const QString& suffix);

  void next();
  void playWord();
  void readLetter();
  void tick();
  void takeLetter(const QString& letter);
  void sayShort(const char* first, const char* second);
  void askFinalAnswer();
  void takeFinalAnswer();
  void finishWord();
  void winStep();
  void afterWord();
  void setPreview(bool on);
  void fillPairList();
  void settings();

  std::unique_ptr<GameWordList> words_;
  GameComments comments_;
  WrongAnswers wrong_;
  std::optional<HangmanWord> word_;
  GameWord current_;
  GameFlow* flow_ = nullptr;
  ProgramTimer* ticker_ = nullptr;
  AlertKeys* alertKeys_ = nullptr;  // only while a letter is awaited

  QString translatedAlphabet_;
  QString picturePrefix_;
  QString speedCaption_;
  bool sounds_ = false;
  int wordsPerPress_ = 1;
  int zeitVorbei_ = 0;
  int remaining_ = 0;
  int done_ = 0;
  int right_ = 0;
  int wrongCount_ = 0;
  bool awaitingLetter_ = false;
  bool playing_ = false;

  QLabel* masked_ = nullptr;
  QLabel* alphabet_ = nullptr;
  QLabel* gallows_ = nullptr;
  QLabel* stats_[4] = {};     // Letters, Tries, Correct, Errors
  QLabel* counters_[5] = {};  // In List, To Do, Done, right, wrong
  QLabel* speed_ = nullptr;
  QLabel* quickfire_ = nullptr;
  QLabel* learnLanguage_ = nullptr;
  QLabel* book_ = nullptr;
  QTableWidget* wrongList_ = nullptr;
  GamePanes panes_;
  // The word list and the rules shown by "Preview" are made then (previewPanesMade_); the word
  // list is filled when shown, and again only after the words were read anew (pairListFilled_).
  QTableWidget* pairList_ = nullptr;
  window::MadeWhenShown pairListFilled_{[this] { fillPairList(); }};
  window::MadeWhenShown previewPanesMade_{[this] { makePreviewPanes(panes_, pairList_, rules_, rulesText_); }};
  QTableWidget* specialKeys_ = nullptr;
  QPlainTextEdit* rules_ = nullptr;
  QVBoxLayout* playColumn_ = nullptr;  // the word, its letters and figures, where the panels go in
  QGridLayout* statsGrid_ = nullptr;
  // The word shown when a word ends and the letter window with its controls, made when the first
  // word is played (makeWordPanels).
  QLabel* flashWord_ = nullptr;
  QFrame* letterWindow_ = nullptr;
  window::MadeWhenShown wordPanelsMade_{[this] { makeWordPanels(); }};
  QLineEdit* letter_ = nullptr;
  QLabel* zeit_ = nullptr;
  QLabel* letterLimit_ = nullptr;
  QPushButton* nextButton_ = nullptr;
  QPushButton* timerButton_ = nullptr;
  QCheckBox* preview_ = nullptr;
  QPushButton* exit_ = nullptr;
  QSpinBox* flashTime_ = nullptr;
  QSpinBox* hasTime_ = nullptr;
  QSpinBox* tenWords_ = nullptr;
  QString rulesText_;
};

void registerHangman();

}  // namespace lexo::games
