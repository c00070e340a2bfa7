// The frame's drive set-up step: the single record of "ProgPath.cfg" gives the drive letter of
// every part of the data tree.
//
// A missing file is created with every drive letter "C" and counter 1.  A file that opens but
// holds no record with counter 1 gets the same default record, because without it every path
// would start with a blank and nothing in the data tree would be found.
#pragma once

#include "platform/context/Context.h"

namespace lexo::shell {

// Reads (or creates) the drive set-up in this context and copies the letters into the drive
// values of the program globals.
void loadDriveSetup(Context& context);

}  // namespace lexo::shell
