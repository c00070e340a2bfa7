#include "ExerciseProcedures.h"

#include "MNU_SoundMake.h"
#include "Make_MultiChoiceExercise.h"
#include "SoundLearnExercises.h"
#include "SoundLearnExercisesTest.h"
#include "SoundLearnExercisesWrite.h"

namespace lexo::exercises {

void registerExerciseProcedures() {
  registerMake_MultiChoiceExercise();
  registerMNU_SoundMake();
  registerSoundLearnExercises();
  registerSoundLearnExercisesWrite();
  registerSoundLearnExercisesTest();
}

}  // namespace lexo::exercises
