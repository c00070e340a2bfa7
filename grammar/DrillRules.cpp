// The structure drill's line check (see the header for what must stay true).
#include "DrillRules.h"

#include "platform/text/Text.h"

namespace lexo::grammar {

namespace {

// Clipping the result first keeps one blank between parts even after an empty word. The first part
// gets a leading blank, which checkDrillLine trims off.
void append(QString& result, const QString& part) { result = text::clipped(result) + QLatin1Char(' ') + part; }

// The retry works one way: a typed "Der" matches a listed "der", but a typed "der" fails against
// "Der". The empty test must come before lower[0].
bool inColumn(const QString& word, const QStringList& column) {
  if (column.contains(word)) return true;
  if (word.isEmpty()) return false;
  QString lower = word;
  lower[0] = lower[0].toLower();
  return column.contains(lower);
}

}  // namespace

DrillResult checkDrillLine(const DrillLine& line, const DrillColumns& columns) {
  DrillResult r;
  const auto slot = [&](int k) {
    const QString word = text::clipped(line.entries[size_t(k)]);
    // A word order shorter than six characters reads as blanks, so the slots past its end are
    // ignored.
    const QChar order = k < line.wordOrder.size() ? line.wordOrder.at(k) : QLatin1Char(' ');
    const char c = order.toLatin1();
    if (c == '0') {
      if (word == text::clipped(line.instructionWord)) append(r.line, word);
      else append(r.line, QStringLiteral("?-?-")), r.wrong = true;
    } else if (c >= '1' && c <= '5') {
      if (inColumn(word, columns[size_t(c - '1')])) append(r.line, word);
      else append(r.line, QStringLiteral("xxxxx")), r.wrong = true;
    } else if (c == '9') {
      if (word == text::clipped(line.inSentence)) append(r.line, word);
      else append(r.line, QStringLiteral("-?-?-")), r.wrong = true;
    }
  };
  slot(0);
  r.line = text::leftTrimmed(r.line);
  // A first slot that was ignored or failed also ends here, as an empty line or a marker has no
  // capital. Later slots are then appended to "AaZz".
  if (r.line.isEmpty() || !r.line.at(0).isUpper()) {
    r.line = QStringLiteral("AaZz");
    r.wrong = true;
  }
  for (int k = 1; k < 6; ++k) slot(k);
  QString ending = text::clipped(line.endingChoice);
  if (ending == QLatin1String("X")) ending.clear();
  r.line = text::clipped(r.line) + ending;
  const QString expected = text::clipped(line.expectedEnding);
  if (!expected.isEmpty() && expected != QLatin1String("X")) {
    const QString clippedLine = text::clipped(r.line);
    // With "." expected, "Er geht" and a chosen "." pass; a chosen "X" leaves "t" as the last
    // character and fails.
    if (clippedLine.isEmpty() || clippedLine.right(1) != expected.left(1)) {
      r.line += QStringLiteral(" .!?X");
      r.wrong = true;
    }
  }
  return r;
}

}  // namespace lexo::grammar
