#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "schedule/outing.h"
#include "schedule/schedule_file.h"
#include "temp_folder.h"

namespace sorahemi::schedule::testing {

using Entries = std::vector<std::pair<std::string, std::string>>;

// A schedule file in a fresh folder, holding just the entries a test stores.
class StoredEntriesTest : public ::testing::Test {
 protected:
  void store(const Entries& entries) {
    std::filesystem::remove(file.path());
    for (const auto& [key, value] : entries) file.write(schedule_section, key, value);
  }

  TempFolder folder;
  ScheduleFile file{folder / "sorahemi.ini"};
};

}  // namespace sorahemi::schedule::testing
