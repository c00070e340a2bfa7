// Registers every window procedure of the books under its name.
#pragma once

namespace lexo::books {

void registerBookProcedures();

}  // namespace lexo::books
