/*
 * Keeps a decimal as an integer count of its smallest place and moves between scales by powers of
 * ten. Parsing gathers the digits into that count and notes how many follow the point. Dropping
 * places rounds in rescaled but truncates in toInt.
 */
#include "Decimal.h"

#include <cstdlib>

namespace lexo::tables {

namespace {
std::int64_t pow10(int n) {
  std::int64_t r = 1;
  while (n-- > 0) r *= 10;
  return r;
}
}  // namespace

std::optional<Decimal> Decimal::parse(const QString& input) {
  const QString text = input.trimmed();
  // Blank text counts as zero, but a lone sign or point is refused below.
  if (text.isEmpty()) return Decimal(0, 0);
  qsizetype i = 0;
  bool negative = false;
  if (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) {
    negative = text[0] == QLatin1Char('-');
    ++i;
  }
  std::int64_t units = 0;
  int places = 0;
  bool point = false;
  bool digits = false;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('.') && !point) {
      point = true;
    } else if (c.isDigit() && c.unicode() < 128) {
      // Leaves room for a further digit of 9, so the next step cannot overflow.
      if (units > (INT64_MAX - 9) / 10) return std::nullopt;
      units = units * 10 + (c.unicode() - '0');
      if (point) ++places;
      digits = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  return Decimal(negative ? -units : units, places);
}

Decimal Decimal::rescaled(int places) const {
  if (places == places_) return *this;
  if (places > places_) return Decimal(units_ * pow10(places - places_), places);
  const std::int64_t divisor = pow10(places_ - places);
  std::int64_t q = units_ / divisor;
  const std::int64_t r = units_ % divisor;
  // The remainder has the sign of units_: -12.35 to one place gives q -123 and r -5, and 10 >= 10
  // moves q to -124.
  if (std::llabs(r) * 2 >= divisor) q += units_ < 0 ? -1 : 1;
  return Decimal(q, places);
}

std::int64_t Decimal::toInt() const { return units_ / pow10(places_); }

double Decimal::toDouble() const { return double(units_) / double(pow10(places_)); }

QString Decimal::toString() const {
  if (places_ == 0) return QString::number(units_);
  const std::int64_t divisor = pow10(places_);
  // The sign is printed separately because a whole part of 0 would lose it: -5 with two places
  // gives "-0.05".
  const std::int64_t whole = std::llabs(units_) / divisor;
  const std::int64_t frac = std::llabs(units_) % divisor;
  return QStringLiteral("%1%2.%3")
      .arg(units_ < 0 ? QStringLiteral("-") : QString())
      .arg(whole)
      .arg(frac, places_, 10, QLatin1Char('0'));
}

int Decimal::compare(const Decimal& other) const {
  // Taking the larger scale avoids rounding: 1.5 and 1.50 both become 150.
  const int places = std::max(places_, other.places_);
  const std::int64_t a = rescaled(places).units_;
  const std::int64_t b = other.rescaled(places).units_;
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace lexo::tables
