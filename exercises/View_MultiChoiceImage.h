// The multiple-choice window's one picture, enlarged: a picture-only popup that closes by itself
// after five seconds, on a mouse click anywhere on it, or when it loses the focus.
//
// What must stay true: it is called on the multiple-choice window's context and shows the
// picture of that context's current question (the one the learner sees beside the button), taken
// from the record buffer as it stands; a blank or missing picture leaves the control empty.
#pragma once

#include "common/ProcedureNames.h"
#include "platform/window/WindowManager.h"

class QLabel;

namespace lexo::exercises {

class View_MultiChoiceImage : public WindowManager {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::View_MultiChoiceImage;
  static constexpr int TimerHundredths = 500;

  explicit View_MultiChoiceImage(Context& context);

 protected:
  void openTables() override;
  QWidget* createWindow() override;
  int Init() override;
  void takeOpened() override;
  void takeTimer() override { post(); }

 private:
  QLabel* picture_ = nullptr;
};

// Defines "View_MultiChoiceImage" as a procedure.
void registerView_MultiChoiceImage();

}  // namespace lexo::exercises
