// The chart of Alt-number codes for accented letters, kept open beside the window being typed
// into.
//
// What must stay true: the 18 lines are exactly those below, in this order, in a fixed-pitch
// font (the numbers are the DOS code page 437 codes typed on the number pad); "&Close" is the
// default button and the only way out; the position is kept under "Askew"; every start opens a
// chart of its own.  It reads and writes no table and no global.
#pragma once

#include "common/ProcedureNames.h"
#include "platform/window/WindowManager.h"

#include <QStringList>

namespace lexo::shell {

class Askew : public WindowManager {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Askew;

  explicit Askew(Context& context);

  // The chart's lines, top to bottom.
  static QStringList lines();

 protected:
  QWidget* createWindow() override;
};

// Defines "Askew" as a procedure.
void registerAskew();

}  // namespace lexo::shell
