// Fixed-width texts for program-wide values: STRING(n) holds n characters, CSTRING(n) holds
// n-1.  An assignment keeps what fits and never cuts inside a character; comparisons ignore
// trailing blanks.
#pragma once

#include "Text.h"

#include <QString>

namespace lexo {

template <int Capacity>
class FixedText {
 public:
  static constexpr int capacity = Capacity;
  FixedText() = default;
  FixedText(const QString& s) : value_(text::truncated(s, Capacity)) {}  // NOLINT: reads like an assignment
  FixedText(const char* s) : FixedText(QString::fromUtf8(s)) {}          // NOLINT
  FixedText& operator=(const QString& s) {
    value_ = text::truncated(s, Capacity);
    return *this;
  }
  FixedText& operator=(const char* s) { return *this = QString::fromUtf8(s); }
  operator QString() const { return value_; }  // NOLINT
  const QString& str() const { return value_; }
  QString clipped() const { return text::clipped(value_); }
  bool isBlank() const { return clipped().isEmpty(); }
  bool operator==(const QString& other) const { return text::fixedEqual(value_, other); }
  bool operator==(const char* other) const { return text::fixedEqual(value_, QString::fromUtf8(other)); }
  template <int N>
  bool operator==(const FixedText<N>& other) const { return text::fixedEqual(value_, other.str()); }

 private:
  QString value_;
};

// STRING(n) and CSTRING(n) as declared.
template <int N>
using String = FixedText<N>;
template <int N>
using CString = FixedText<N - 1>;

}  // namespace lexo
