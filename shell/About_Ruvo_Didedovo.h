// The product's title window: a timed popup with a window of its own.
//
// What must stay true: it closes exactly as the other timed popups do (its first timer event
// after ten seconds, a click anywhere on it, the loss of the focus); it is both called (the
// logon waits for it) and started (several may be open beside the frame); its position is kept
// under "About_Ruvo_Didedovo".  It reads no global and no table.
#pragma once

#include "common/ProcedureNames.h"
#include "TimedPopup.h"

namespace lexo::shell {

class AboutRuvoDidedovo : public TimedPopup {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::About_Ruvo_Didedovo;
  static constexpr int Timer = 1000;

  explicit AboutRuvoDidedovo(Context& context);

 protected:
  QWidget* createWindow() override;
};

// Defines "About_Ruvo_Didedovo" as a procedure.
void registerAboutBox();

}  // namespace lexo::shell
