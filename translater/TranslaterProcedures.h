// Registers every procedure of the tool by name.
#pragma once

namespace lexo::translater {
void registerTranslaterProcedures();
}
