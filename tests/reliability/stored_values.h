#pragma once

#include <string>
#include <unordered_map>

#include "profile.h"
#include "schedule/outing.h"
#include "schedule/schedule_file.h"

namespace sorahemi::schedule::testing {

// The schedule section of the file read once, for checks that look up hundreds of its keys.
class StoredValues {
 public:
  explicit StoredValues(const ScheduleFile& file)
      : values_(ScheduleSnapshot(file).section(schedule_section)) {}

  // Found as the file's keys are found: by folded name.
  std::string operator()(std::string_view key, const std::string& fallback) const {
    const auto found = values_.find(profile::fold_name(key, profile::Encoding::utf8));
    return found == values_.end() ? fallback : found->second;
  }

 private:
  std::unordered_map<std::string, std::string> values_;
};

}  // namespace sorahemi::schedule::testing
