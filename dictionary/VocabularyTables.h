// Vocabulary tables: lesson words, own words, don't-know list, transfer, special letters.
#pragma once

#include "TableMacros.h"

namespace lexo::dictionary {

using namespace ::lexo::tables::type;

// The tables of this group for the dictionary: T(label, prefix, RecordType, declFunction).
#define LEXO_VOCABULARY_TABLES(T)

}  // namespace lexo::dictionary
