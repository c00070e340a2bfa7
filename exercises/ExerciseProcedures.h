// Registers every window procedure of the exercises under its name.
#pragma once

namespace lexo::exercises {

void registerExerciseProcedures();

}  // namespace lexo::exercises
