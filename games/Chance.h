// The final-answer window of Hangman: the learner types the whole word against a countdown of
// twice the answer time.
//
// What must stay true: it reads only the globals (GLO:Message1, GLO:Message2, GLO:HasTime,
// GLO:ImageFile, GLO:ImagePath) and leaves the typed word in GLO:GuessWord whichever way it ends
// (the button, Enter, the time running out or the window closed); its ticks come from the
// program's clock, one a second, each with the simple beep.
#pragma once

#include "common/ProcedureNames.h"
#include "platform/window/WindowManager.h"

class QLabel;
class QLineEdit;

namespace lexo {
class ProgramTimer;
}

namespace lexo::games {

class Chance : public WindowManager {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Chance;
  explicit Chance(Context& context);

 protected:
  QWidget* createWindow() override;
  void takeOpened() override;
  bool takeCloseRequest() override;

 private:
  void tick();
  void finish();

  ProgramTimer* ticker_ = nullptr;
  QLineEdit* entry_ = nullptr;
  QLabel* counted_ = nullptr;
  QLabel* limit_ = nullptr;
  int seconds_ = 0;
  bool taken_ = false;
};

void registerChance();

}  // namespace lexo::games
