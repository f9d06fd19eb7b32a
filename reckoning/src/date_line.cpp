/*
 * Builds the Japanese date line of a date: the year with its era and era year, then the month,
 * then the day with its weekday. The head up to the month is remade only when a month begins or
 * the era changes, and each remake sets new_head_. The day part comes from the per-thread table of
 * day and weekday texts.
 */
#include "reckoning/date_line.h"

#include "digits.h"
#include "japanese_calendar.h"

namespace sorahemi::reckoning {
namespace {

const JapaneseCalendarData& calendar_data() { return JapaneseCalendarData::of_this_thread(); }

}  // namespace

std::string date_line(Date date) { return DateLines(date).line(); }

DateLines::DateLines(Date first)
    : date_(first),
      day_number_(reckoning::day_number(first)),
      weekday_(static_cast<std::size_t>(day_number_ % 7)),  // day 1, 1 January 1, is a Monday
      day_parts_(&calendar_data().day_parts()) {
  // The era comes first, since the head writes its name and year.
  take_era();
  make_head();
  take_day_part();
}

void DateLines::change_era_if_ended() {
  if (take_era()) make_head();
}

void DateLines::begin_next_month() {
  using namespace std::chrono;
  const year_month following = year_month(date_.year(), date_.month()) + months{1};
  date_ = Date{following.year(), following.month(), day{1}};
  take_era();
  make_head();
}

bool DateLines::take_era() {
  const Era era = calendar_data().era(date_);
  // The names are views of one table, so the same era is the same view.
  const bool changed = era.name.data() != era_name_.data() || era.year != era_year_;
  era_name_ = era.name;
  era_year_ = era.year;
  return changed;
}

void DateLines::make_head() {
  new_head_ = true;
  head_.clear();
  append_zero_padded(head_, static_cast<unsigned>(static_cast<int>(date_.year())), 4);
  head_.append("(").append(era_name_);
  // Two digits at least, never cut: 令和100 is the year 2118.
  if (!era_name_.empty()) append_zero_padded(head_, static_cast<unsigned>(era_year_), 2);
  head_.append(")年");
  // One digit at least, so May 2004 gives 2004(平成16)年5月 with no leading zero.
  append_zero_padded(head_, static_cast<unsigned>(date_.month()), 1);
  head_.append("月");
  using namespace std::chrono;
  // For example, 29 for February 2004.
  last_day_ = year_month_day_last(date_.year(), month_day_last(date_.month())).day();
  era_may_change_ = calendar_data().era_changes_within(date_.year());
}

}  // namespace sorahemi::reckoning
