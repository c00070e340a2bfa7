// Registers every window procedure of the shell under its name.
#pragma once

namespace lexo::shell {

void registerShellProcedures();

}  // namespace lexo::shell
