/*
 * Calls the register function of each exercise module in turn, so that a menu such as
 * MNU_SoundMake can start their windows by name; it keeps no state.
 */
#include "ExerciseProcedures.h"

#include "MNU_SoundMake.h"
#include "Make_MultiChoiceExercise.h"
#include "SoundLearnExercises.h"
#include "SoundLearnExercisesTest.h"
#include "SoundLearnExercisesWrite.h"
#include "View_MultiChoiceImage.h"

namespace lexo::exercises {

void registerExerciseProcedures() {
  registerMake_MultiChoiceExercise();
  registerView_MultiChoiceImage();
  registerMNU_SoundMake();
  registerSoundLearnExercises();
  registerSoundLearnExercisesWrite();
  registerSoundLearnExercisesTest();
}

}  // namespace lexo::exercises
