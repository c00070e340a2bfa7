#include "ExerciseProcedures.h"

#include "MNU_SoundMake.h"
#include "Make_MultiChoiceExercise.h"

namespace lexo::exercises {

void registerExerciseProcedures() {
  registerMake_MultiChoiceExercise();
  registerMNU_SoundMake();
}

}  // namespace lexo::exercises
