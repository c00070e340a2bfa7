// Dates as the data tree stores them: a day number where 4 is 1 January 1801 (28 December 1800
// is day 0), so stored dates compare and subtract as plain numbers.
#pragma once

#include <QDate>
#include <QLocale>
#include <cstdint>

namespace lexo::tables {

inline std::int64_t dayNumber(const QDate& date) { return QDate(1800, 12, 28).daysTo(date); }
inline std::int64_t todayNumber() { return dayNumber(QDate::currentDate()); }
inline QDate dateOfDayNumber(std::int64_t day) { return QDate(1800, 12, 28).addDays(day); }
// A stored date as the learner reads it: the desktop's short date format; day 0 shows nothing.
inline QString shortDateOfDayNumber(std::int64_t day) {
  return day == 0 ? QString() : QLocale::system().toString(dateOfDayNumber(day), QLocale::ShortFormat);
}

}  // namespace lexo::tables
