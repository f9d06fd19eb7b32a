// Several running copies write one schedule file at once; none loses another's entries.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "processes.h"
#include "schedule/outing.h"
#include "stored_values.h"
#include "tests/support/dates.h"
#include "tests/support/temp_folder.h"

namespace sorahemi::reliability {
namespace {

constexpr int writers = 4;
constexpr int applies_each = 250;

reckoning::Date nth_date(int serial) {
  return testing::days_after(reckoning::ymd(2000, 1, 1), serial);
}

struct Outcome {
  int kept = 0;    // entries in the file at the end
  int failed = 0;  // applies that reported a failure
};

// Each writer applies its own dates one after another, each apply a process of its own; all
// writers run at once.
Outcome entries_kept(const std::string& program, const std::filesystem::path& ini, bool is_cli) {
  std::vector<std::thread> writers_running;
  std::atomic<int> failed = 0;
  for (int writer = 0; writer < writers; ++writer) {
    writers_running.emplace_back([&, writer] {
      for (int i = 0; i < applies_each; ++i) {
        const int serial = writer * applies_each + i;
        const reckoning::Date date = nth_date(serial);
        int status = 0;
        if (is_cli) {
          status = run({program, "apply", "--schedule", ini.string(), reckoning::iso_date(date),
                        "w" + std::to_string(serial), "子（北）"});
        } else {
          const auto keys = schedule::outing_keys(date);
          status = run({program, ini.string(), keys.destination, keys.direction,
                        "w" + std::to_string(serial)});
        }
        if (status != 0) ++failed;
      }
    });
  }
  for (std::thread& writer : writers_running) writer.join();
  const schedule::testing::StoredValues stored{schedule::ScheduleFile(ini)};
  Outcome outcome{0, failed};
  for (int serial = 0; serial < writers * applies_each; ++serial) {
    const auto keys = schedule::outing_keys(nth_date(serial));
    if (stored(keys.destination, "") == "w" + std::to_string(serial)) ++outcome.kept;
  }
  return outcome;
}

TEST(Concurrency, FourCopiesApplyingAtOnceKeepEveryEntry) {
  schedule::testing::TempFolder ours;
  const Outcome locked = entries_kept(cli_path(), ours / "sorahemi.ini", true);
  schedule::testing::TempFolder plain;
  const Outcome unlocked = entries_kept(unlocked_apply_path(), plain / "sorahemi.ini", false);
  std::printf(
      "entries kept of %d: %d with the schedule file's lock (%d applies failed), %d with a plain "
      "read-modify-write\n",
      writers * applies_each, locked.kept, locked.failed, unlocked.kept);
  // Every apply that reported success is kept. On Windows a replacement another program holds
  // up is retried for a bounded time and then reported, so a loaded machine may see one fail;
  // with flock nothing bounds the wait.
  EXPECT_GE(locked.kept, writers * applies_each - locked.failed);
#ifndef _WIN32
  EXPECT_EQ(locked.failed, 0);
#endif
  EXPECT_EQ(ours.names(), std::set<std::string>{"sorahemi.ini"}) << "stray temporary or lock files";
}

}  // namespace
}  // namespace sorahemi::reliability
