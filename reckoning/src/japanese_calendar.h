#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "reckoning/date.h"

namespace sorahemi::reckoning {

// An era's name and the year within it; both empty before 明治.
struct Era {
  std::string_view name;
  int year = 0;
};

// What the date line takes from the system's ICU: the eras from 明治 on, and the Japanese short
// weekday names. Read once per thread: composing a page must not read them again.
class JapaneseCalendarData {
 public:
  static const JapaneseCalendarData& of_this_thread();

  Era era(Date date) const;
  // Whether an era begins within the year after its first day, so that its days differ in era.
  bool era_changes_within(std::chrono::year year) const;
  // The ends of date lines, 3日(月), by day of the month and weekday from Sunday.
  const std::array<std::array<std::string, 7>, 31>& day_parts() const { return day_parts_; }

 private:
  JapaneseCalendarData();

  struct EraStart {
    Date first_day;
    std::string name;
  };

  std::vector<EraStart> eras_;  // from 明治, oldest first
  std::array<std::array<std::string, 7>, 31> day_parts_;
};

}  // namespace sorahemi::reckoning
