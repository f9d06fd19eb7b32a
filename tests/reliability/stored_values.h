#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>

#include "schedule/outing.h"
#include "schedule/schedule_file.h"

namespace sorahemi::schedule::testing {

// The schedule section of the file read once, for checks that look up hundreds of its keys.
class StoredValues {
 public:
  explicit StoredValues(const ScheduleFile& file)
      : values_(ScheduleSnapshot(file).section(schedule_section)) {}

  // The keys are ASCII, found regardless of case.
  std::string operator()(std::string key, const std::string& fallback) const {
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
  }

 private:
  std::unordered_map<std::string, std::string> values_;
};

}  // namespace sorahemi::schedule::testing
