// Text helpers shared by the table layer and the program globals.
//
// Widths are counted in characters (Unicode code points), never in bytes or UTF-16 units, and a
// text is never cut inside a character: a surrogate pair stays whole.  Fixed-width comparison
// ignores trailing blanks, which is how every stored text of the data tree compares.
#pragma once

#include <QString>

namespace lexo::text {

// Number of characters (code points) in s.
qsizetype characterCount(const QString& s);

// s cut to at most maxCharacters characters.
QString truncated(const QString& s, qsizetype maxCharacters);

// s without trailing blanks (the CLIP of the data tree's texts).
QString clipped(const QString& s);

// s without leading blanks.
QString leftTrimmed(const QString& s);

// Equality as fixed-width texts: trailing blanks do not count, letter case and leading blanks do.
bool fixedEqual(const QString& a, const QString& b);

// The folded form used by case-blind keys.  The same function serves insert and look-up, so
// whatever it maps together is found together: Unicode case folding, plus the Turkish dotted
// and dotless i folded to plain "i" so that "İstanbul", "ISTANBUL" and "ıstanbul" meet.
QString folded(const QString& s);

}  // namespace lexo::text
