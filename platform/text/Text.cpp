#include "Text.h"

namespace lexo::text {

qsizetype characterCount(const QString& s) {
  qsizetype count = 0;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) ++i;
    ++count;
  }
  return count;
}

QString truncated(const QString& s, qsizetype maxCharacters) {
  if (maxCharacters <= 0) return {};
  if (s.size() <= maxCharacters) return s;  // fast path: fewer UTF-16 units than the limit
  qsizetype count = 0;
  qsizetype i = 0;
  while (i < s.size() && count < maxCharacters) {
    if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) ++i;
    ++i;
    ++count;
  }
  return s.left(i);
}

QString clipped(const QString& s) {
  qsizetype end = s.size();
  while (end > 0 && s.at(end - 1) == QLatin1Char(' ')) --end;
  return end == s.size() ? s : s.left(end);
}

QString leftTrimmed(const QString& s) {
  qsizetype start = 0;
  while (start < s.size() && s.at(start) == QLatin1Char(' ')) ++start;
  return s.mid(start);
}

bool fixedEqual(const QString& a, const QString& b) { return clipped(a) == clipped(b); }

QString folded(const QString& s) {
  QString out = clipped(s).toCaseFolded();
  bool turkish = false;
  for (const QChar c : out) turkish = turkish || c == QChar(0x0307) || c == QChar(0x0131) || c == QChar(0x0130);
  if (!turkish) return out;
  // Full folding turns U+0130 into "i" + U+0307; drop the combining dot after an i, and map
  // the dotless i, so that the Turkish letters compare like the Latin ones.
  QString result;
  result.reserve(out.size());
  for (qsizetype i = 0; i < out.size(); ++i) {
    const QChar c = out.at(i);
    if (c == QChar(0x0307) && !result.isEmpty() && result.back() == QLatin1Char('i')) continue;
    result.append(c == QChar(0x0131) || c == QChar(0x0130) ? QLatin1Char('i') : c);
  }
  return result;
}

}  // namespace lexo::text
