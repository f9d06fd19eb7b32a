// A writer killed at any moment of an apply leaves the file whole.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>

#include "processes.h"
#include "schedule/outing.h"
#include "stored_values.h"
#include "tests/support/dates.h"
#include "tests/support/temp_folder.h"

namespace sorahemi::reliability {
namespace {

using Clock = std::chrono::steady_clock;

// The base file holds this many dated entries, two keys each, and its size sets how long the timed
// apply takes and so the window for the kill.
constexpr int base_entries = 10'000;
constexpr int trials = 100;

// Serials map to consecutive days, so the serials from base_entries on, used by the timed apply
// and the trials, fall after all the base entries.
reckoning::Date nth_date(int serial) {
  return testing::days_after(reckoning::ymd(1990, 1, 1), serial);
}

// Each base entry has a destination of "base" plus its serial and a direction of "dir", on CRLF
// lines under one [Schedule] header.
std::string base_file() {
  std::string text = "[Schedule]\r\n";
  for (int serial = 0; serial < base_entries; ++serial) {
    const auto keys = schedule::outing_keys(nth_date(serial));
    text +=
        keys.destination + "=base" + std::to_string(serial) + "\r\n" + keys.direction + "=dir\r\n";
  }
  return text;
}

// The order matters: counts is indexed by static_cast<int>(state), and the summary prints
// counts[0] as none and counts[1] as whole.
enum class State { none, whole, torn };

// The "-" fallback tells a missing key from a stored value. A destination and direction that do
// not both match the trial's values, including one key without the other, count as torn.
State state_of(const schedule::testing::StoredValues& stored, int serial) {
  const auto keys = schedule::outing_keys(nth_date(serial));
  const std::string destination = stored(keys.destination, "-");
  const std::string direction = stored(keys.direction, "-");
  const std::string wanted = "trial" + std::to_string(serial);
  if (destination == "-" && direction == "-") return State::none;
  if (destination == wanted && direction == "dir") return State::whole;
  return State::torn;
}

TEST(Crash, WriterKilledAtAnyMomentLeavesTheFileWhole) {
  schedule::testing::TempFolder folder;
  const auto ini = folder / "sorahemi.ini";
  schedule::testing::put_file(ini, base_file());
  auto apply = [&](int serial) {
    return std::make_unique<Process>(std::vector<std::string>{
        cli_path(), "apply", "--schedule", ini.string(), reckoning::iso_date(nth_date(serial)),
        "trial" + std::to_string(serial), "dir"});
  };

  const auto started = Clock::now();
  // This apply runs to completion. Its time sizes the kill window, and its entry is the first one
  // that must survive.
  ASSERT_EQ(apply(base_entries)->wait(), 0);
  const auto full_apply = Clock::now() - started;
  std::mt19937 random(20261211);
  // Kill moments are drawn from 0 to 1.5 times a full apply, so some kills come after the writer
  // has finished and some before it writes anything. The fixed seed repeats the sequence of draws.
  std::uniform_int_distribution<long long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(full_apply).count() * 3 / 2);

  std::vector<int> landed{base_entries};  // entries that must stay from now on
  int counts[3] = {0, 0, 0};
  for (int trial = 1; trial <= trials; ++trial) {
    const int serial = base_entries + trial;
    const auto writer = apply(serial);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    // wait reaps the killed writer before the file is checked, so the file is not read while that
    // writer is still running.
    writer->kill();
    writer->wait();

    const std::string bytes = schedule::testing::file_bytes(ini);
    // "[Schedule]\r\n" is 12 bytes, so an empty, header-only or cut-off file fails here, as does
    // one whose last line lacks its CRLF.
    ASSERT_TRUE(bytes.size() > 12 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0)
        << "torn at trial " << trial;
    const schedule::testing::StoredValues stored{schedule::ScheduleFile(ini)};
    // Every 97th base entry is sampled, enough to catch a file rewritten without its old contents.
    for (int serial_before = 0; serial_before < base_entries; serial_before += 97) {
      ASSERT_EQ(stored(schedule::outing_keys(nth_date(serial_before)).destination, ""),
                "base" + std::to_string(serial_before));
    }
    // An entry that once landed whole must still be there after every later killed apply.
    for (const int kept : landed) ASSERT_NE(state_of(stored, kept), State::none) << kept;
    const State state = state_of(stored, serial);
    ASSERT_NE(state, State::torn) << "trial " << trial;
    ++counts[static_cast<int>(state)];
    // Only whole entries join the ones that must stay; a trial that left nothing behind imposes
    // nothing on later trials.
    if (state != State::none) landed.push_back(serial);
  }
  std::printf("%d killed applies: %d not at all, %d whole; never torn or half\n", trials, counts[0],
              counts[1]);
  EXPECT_EQ(folder.names().count("sorahemi.ini"), 1u);
}

// A holder process takes the folder's lock and is then killed while holding it; an apply started
// afterwards must still get the lock.
TEST(Crash, LockOfAKilledHolderIsTakenOver) {
  schedule::testing::TempFolder folder;
  // The output is piped so that the test can wait for the byte the holder writes only after it has
  // locked.
  Process holder({lock_holder_path(), folder.path().string()}, true);
  ASSERT_EQ(holder.read_byte(), 'x') << "the holder never took the lock";
  holder.kill();
  holder.wait();
  // A lock never released would leave the apply waiting: it gets ten seconds.
  const auto started = Clock::now();
  Process apply({cli_path(), "apply", "--schedule", (folder / "sorahemi.ini").string(),
                 "2004-05-03", "京都"});
  // nullopt means the apply was still running after ten seconds; the Process destructor then kills
  // it.
  const std::optional<int> status = apply.wait_for(std::chrono::seconds(10));
  ASSERT_TRUE(status) << "the apply waited for a lock its killed holder had";
  EXPECT_EQ(*status, 0);
  std::printf("apply after the holder was killed took %.1f ms\n",
              std::chrono::duration<double, std::milli>(Clock::now() - started).count());
}

}  // namespace
}  // namespace sorahemi::reliability
