#include "ShellProcedures.h"

#include "About_Ruvo_Didedovo.h"
#include "Askew.h"
#include "MNU_Storybook.h"
#include "Main.h"
#include "Pass_Logon.h"
#include "SelectionScreen.h"
#include "TimedPopup.h"

namespace lexo::shell {

void registerShellProcedures() {
  registerMain();
  registerPassLogon();
  registerSelectionScreen();
  registerTimedPopups();
  registerAboutBox();
  registerAskew();
  registerMNU_Storybook();
}

}  // namespace lexo::shell
