// The word-entry window of Snakes and Ladders: the player types a word made with the square's
// letter, or "=" to choose from the list of dictionary words with that letter.
//
// What must stay true: the typed word (at most 20 characters) is left in GLO:GuessWord however
// the window closes; it has no time limit; its position is kept under "Pickword".
#pragma once

#include "common/ProcedureNames.h"
#include "platform/window/WindowManager.h"

class QLineEdit;

namespace lexo::games {

class Pickword : public WindowManager {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Pickword;

  explicit Pickword(Context& context);

 protected:
  QWidget* createWindow() override;
  void takeOpened() override;
  int Kill() override;

 private:
  QLineEdit* guessWord_ = nullptr;
};

// Defines "Pickword" as a procedure.
void registerPickword();

}  // namespace lexo::games
