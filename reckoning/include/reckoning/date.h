#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sorahemi::reckoning {

// A date of the proleptic Gregorian calendar; the reckoning takes years 1 to 9999.
using Date = std::chrono::year_month_day;

constexpr Date ymd(int year, unsigned month, unsigned day) {
  return Date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
}

// Days counted from 1 January of year 1, which is day 1.
using DayNumber = std::int32_t;

constexpr DayNumber day_number(Date date) {
  using namespace std::chrono;
  const int year = static_cast<int>(date.year());
  const DayNumber a = year - 1;
  DayNumber n = 365 * a + a / 4 - a / 100 + a / 400;
  for (unsigned m = 1; m < static_cast<unsigned>(date.month()); ++m) {
    n += static_cast<DayNumber>(
        static_cast<unsigned>(year_month_day_last{date.year(), month_day_last{month{m}}}.day()));
  }
  return n + static_cast<DayNumber>(static_cast<unsigned>(date.day()));
}

inline constexpr Date first_date = ymd(1, 1, 1);
inline constexpr Date last_date = ymd(9999, 12, 31);

constexpr bool in_range(Date date) { return date.ok() && date >= first_date && date <= last_date; }

// Today's local date from the system clock.
Date today();

// 2004-05-03, and the eight digits of the schedule file's keys: 20040503.
std::string iso_date(Date date);
std::string eight_digit_date(Date date);
// The other way: the date such a text names, when it lies in the reckoning's range.
std::optional<Date> from_iso_date(std::string_view text);
std::optional<Date> from_eight_digit_date(std::string_view text);

}  // namespace sorahemi::reckoning
