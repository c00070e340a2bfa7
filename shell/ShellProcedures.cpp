/*
 * Runs the register function of each shell window in turn, so one call makes them all known. Those
 * functions hand procedures::define a name and a factory, as the timer settings and the popups do,
 * and no window is built here.
 */
#include "ShellProcedures.h"

#include "About_Ruvo_Didedovo.h"
#include "Askew.h"
#include "Default_FileDirs.h"
#include "HELP_SelectionScreen.h"
#include "MNU_Storybook.h"
#include "Main.h"
#include "Pass_Logon.h"
#include "PasswordChangeSTU.h"
#include "SelectionScreen.h"
#include "TimeSpeed.h"
#include "TimedPopup.h"
#include "UpdatePasswordSTU.h"
#include "Update_Default_FilesDirs.h"

namespace lexo::shell {

void registerShellProcedures() {
  registerMain();
  registerPassLogon();
  registerSelectionScreen();
  registerTimedPopups();
  registerAboutBox();
  registerAskew();
  registerTimeSpeed();
  registerHelpSelectionScreen();
  registerPasswordChangeSTU();
  registerUpdatePasswordSTU();
  registerDefaultFileDirs();
  registerUpdateDefaultFilesDirs();
  registerMNU_Storybook();
}

}  // namespace lexo::shell
