#include "GameProcedures.h"

#include "Chance.h"
#include "Funnels.h"
#include "Hangman.h"
#include "MNU_Storybook_Games.h"

namespace lexo::games {

void registerGameProcedures() {
  registerMNU_Storybook_Games();
  registerHangman();
  registerChance();
  registerFunnels();
}

}  // namespace lexo::games
