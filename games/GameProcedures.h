// Registers every window procedure of the games under its name.
#pragma once

namespace lexo::games {

void registerGameProcedures();

}  // namespace lexo::games
