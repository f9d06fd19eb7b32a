#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "schedule/outing.h"
#include "schedule/schedule_file.h"
#include "tests/support/temp_folder.h"

namespace sorahemi::schedule::testing {

using Entries = std::vector<std::pair<std::string, std::string>>;

// A schedule file, not made yet, in a fresh folder of its own.
template <class Base = ::testing::Test>
class InFreshFolder : public Base {
 protected:
  TempFolder folder;
  ScheduleFile file{folder / "sorahemi.ini"};
};

// The file holding just the entries a test stores.
class StoredEntriesTest : public InFreshFolder<> {
 protected:
  void store(const Entries& entries) {
    std::filesystem::remove(file.path());
    for (const auto& [key, value] : entries) file.write(schedule_section, key, value);
  }
};

}  // namespace sorahemi::schedule::testing
