// The three answer windows of Snakes and Ladders: the flash word window, the answer window and
// the word-and-translation window.  Each runs as a call in the game's context, on top of the
// game window, and closes when its countdown runs out or the learner presses the button.
//
// What must stay true: the countdown runs on the program's clock (one tick a second, a tenth
// for the flash word); each tick of an answer window beeps; the entries show the program globals
// they answer into when the window opens (GLO:StudentAnswer, GLO:GuessWord) and hand back what
// they hold when it closes, however it closed.  A time setting of 0 or less closes the window at
// its first tick.
#pragma once

#include "platform/clock/ProgramClock.h"
#include "platform/window/WindowManager.h"

class QLabel;
class QLineEdit;

namespace lexo::games {

class SnakesAnswerWindow : public WindowManager {
  Q_OBJECT

 public:
  enum class Kind { FlashWord, Answer, WordAndTranslation };
  static constexpr const char* FlashProcedure = "SnakesFlashWord";
  static constexpr const char* AnswerProcedure = "SnakesAnswer";
  static constexpr const char* WordProcedure = "SnakesWordAndTranslation";

  // ticks: seconds (tenths for the flash word) before the window closes by itself.
  SnakesAnswerWindow(Context& context, Kind kind, int ticks);

  int countdown() const { return countdown_; }

 protected:
  QWidget* createWindow() override;
  void takeOpened() override;
  int Kill() override;

 private:
  void tick();
  void takeEntries();

  Kind kind_;
  int countdown_;
  ProgramTimer* timer_ = nullptr;
  QLabel* flashTime_ = nullptr;
  QLineEdit* guessWord_ = nullptr;
  QLineEdit* studentAnswer_ = nullptr;
};

}  // namespace lexo::games
