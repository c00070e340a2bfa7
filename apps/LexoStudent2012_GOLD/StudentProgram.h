// What belongs to the learner's program alone: its INI file, the tables it registers in its order,
// its procedures and the first one it calls.  The start-up (common/ProgramStart) runs any program
// from such facts, so another program stands beside this one with facts of its own.
#pragma once

#include "common/ProgramStart.h"

#include <span>

namespace lexo::student {

inline constexpr const char* IniFileName = "LexoStudent2012_GOLD.INI";

// The registration order of the learner's tables, by label; each table's prefix and version come
// from its declaration.
std::span<const char* const> tableOrder();

// Registers the procedures of every subsystem the program is built from.
void registerProcedures();

const common::Program& program();

}  // namespace lexo::student
