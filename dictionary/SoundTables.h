// Sound-practice tables.
#pragma once

#include "TableMacros.h"

namespace lexo::dictionary {

using namespace ::lexo::tables::type;

// The tables of this group for the dictionary: T(label, prefix, RecordType, declFunction).
#define LEXO_SOUND_TABLES(T)

}  // namespace lexo::dictionary
