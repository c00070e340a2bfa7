/*
 * Calls the registration function of each game window and the games menu, one after another.
 */
#include "GameProcedures.h"

#include "Snakes.h"
#include "Chance.h"
#include "Funnels.h"
#include "Hangman.h"
#include "MNU_Storybook_Games.h"

namespace lexo::games {

void registerGameProcedures() {
  registerSnakes();
  registerMNU_Storybook_Games();
  registerHangman();
  registerChance();
  registerFunnels();
}

}  // namespace lexo::games
