// The translator's tool's part of the demo tree: an exchange packet for the language "C" in the
// exchange folder "\LexoTrans\" of the tree's drive, made from the demo course.
//
// The header file "TranslateHeaderC" (TransdataC.tps) holds 33 sub-themes: the course's three
// lessons under their own numbers and thirty more, numbered with gaps, each naming a dialogue,
// story and vocabulary exchange file of its own filled from one of the lessons (some rows name no
// story, some leave their picture frame blank, some names are in mixed case, as prepared packets
// come).  Beside it, dictionary and picture-book exchange files (W... and B...) for the languages
// "C" and "D", one for "E" and a hidden one for "C", with words from the course's lessons, some
// translated for "D" and the rest blank.  What must stay true: the course must be written first; a second run adds nothing (a
// file that already holds records is left as it is).
#pragma once

#include <QString>

namespace lexo::demo {

inline constexpr const char* ExchangeLetter = "C";
inline constexpr int ExchangeHeaderRows = 33;

// Writes the packet under drive C of the tree ("C:\LexoTrans\").  False with a reason in *error.
bool writeExchangePacket(QString* error);

}  // namespace lexo::demo
