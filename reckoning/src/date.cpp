/*
 * Converts dates to and from fixed-width digit texts: 2004-05-03 with dashes and 20040503 without.
 * date_digits writes the year in four digits and the month and day in two each, with the separator
 * between them. date_from_digits checks the length and where the separators sit, reads the three
 * numbers, and keeps only a real date within years 1 to 9999.
 */
#include "reckoning/date.h"

#include <charconv>

#include "digits.h"

namespace sorahemi::reckoning {

namespace {

// The year in four digits, then month and day in two each, with the separator between them.
std::string date_digits(Date date, std::string_view separator) {
  std::string text;
  append_zero_padded(text, static_cast<unsigned>(static_cast<int>(date.year())), 4);
  text.append(separator);
  append_zero_padded(text, static_cast<unsigned>(date.month()), 2);
  text.append(separator);
  append_zero_padded(text, static_cast<unsigned>(date.day()), 2);
  return text;
}

std::optional<unsigned> digits_at(std::string_view text, std::size_t pos, std::size_t length) {
  unsigned value = 0;
  const char* const first = text.data() + pos;
  const auto [end, error] = std::from_chars(first, first + length, value);
  // An end short of the field, as in 2004-0a-03, fails, so every character of the field must be a
  // digit.
  if (error != std::errc{} || end != first + length) return std::nullopt;
  return value;
}

// The inverse of date_digits.
std::optional<Date> date_from_digits(std::string_view text, std::string_view separator) {
  const std::size_t step = separator.size();
  if (text.size() != 8 + 2 * step || text.substr(4, step) != separator ||
      text.substr(6 + step, step) != separator) {
    return std::nullopt;
  }
  const auto year = digits_at(text, 0, 4);
  const auto month = digits_at(text, 4 + step, 2);
  const auto day = digits_at(text, 6 + 2 * step, 2);
  if (!year || !month || !day) return std::nullopt;
  const Date date = ymd(static_cast<int>(*year), *month, *day);
  // ok() turns away 2004-02-30 and month 13, and the range turns away year 0000.
  if (!in_range(date)) return std::nullopt;
  return date;
}

}  // namespace

std::string iso_date(Date date) { return date_digits(date, "-"); }

std::string eight_digit_date(Date date) { return date_digits(date, ""); }

std::optional<Date> from_iso_date(std::string_view text) { return date_from_digits(text, "-"); }

std::optional<Date> from_eight_digit_date(std::string_view text) {
  return date_from_digits(text, "");
}

}  // namespace sorahemi::reckoning
