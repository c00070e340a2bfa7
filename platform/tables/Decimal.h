// Exact decimal numbers for DECIMAL(d,p) fields: a scaled integer, never a floating point.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace lexo::tables {

class Decimal {
 public:
  Decimal() = default;
  // units are the value times 10^places.
  static Decimal fromUnits(std::int64_t units, int places) { return Decimal(units, places); }
  static Decimal fromInt(std::int64_t value) { return Decimal(value, 0); }
  // Parses "-12.50", "3", " 7 "; nullopt for anything else.
  static std::optional<Decimal> parse(const QString& text);

  std::int64_t units() const { return units_; }
  int places() const { return places_; }
  // The same value with another number of places, rounded half away from zero.
  Decimal rescaled(int places) const;
  std::int64_t toInt() const;  // truncated toward zero
  double toDouble() const;
  QString toString() const;  // "12.50" with exactly places() places

  friend bool operator==(const Decimal& a, const Decimal& b) { return a.compare(b) == 0; }
  friend bool operator<(const Decimal& a, const Decimal& b) { return a.compare(b) < 0; }
  int compare(const Decimal& other) const;

 private:
  Decimal(std::int64_t units, int places) : units_(units), places_(places) {}
  std::int64_t units_ = 0;
  int places_ = 0;
};

}  // namespace lexo::tables
