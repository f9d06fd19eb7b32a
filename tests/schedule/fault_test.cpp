// The schedule file under failing system calls: the file stays whole, and every failure reaches
// the user; a write never reports success it did not have.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "faulty_file_system.h"
#include "schedule/errors.h"
#include "schedule/outing.h"
#include "tests/support/temp_folder.h"

namespace sorahemi::schedule {
namespace {

using testing::Fault;
using testing::FaultyFileSystem;
using testing::file_bytes;
using testing::put_file;

// The date every apply edits; its keys are the two 20040503 entries that with_both adds.
constexpr reckoning::Date may3{std::chrono::year{2004}, std::chrono::May, std::chrono::day{3}};
// The comment line and the other date's entries must come through every apply byte for byte.
const std::string original = "; kept\r\n[Schedule]\r\n20040101DE=x\r\n20040101DI=y\r\n";
// The two new keys go after the section's last key, with the outing's values as typed.
const std::string with_both = original + "20040503DE=kyoto\r\n20040503DI=east\r\n";

// An apply and the file before and after it.
struct Scenario {
  const char* name;
  std::string before;
  Outing outing;
  std::string after;
};
// storing turns original into with_both; deleting, given an empty destination, turns with_both
// back into original, so that apply removes both keys.
const Scenario storing{"storing an entry", original, {"kyoto", "east"}, with_both};
const Scenario deleting{"deleting an entry", with_both, {"", "east"}, original};

class FaultTest : public ::testing::Test {
 protected:
  // Tests that use ini directly start from a known file.
  void SetUp() override { put_file(ini, original); }

  // Applies the scenario's outing with the fault; the file's state afterwards, whether it said
  // so, and whether the fault came only after the file was renamed into place.
  struct Outcome {
    bool failed;
    std::string message;
    std::string bytes;
    std::set<std::string> names;
    bool after_rename;
  };
  // The folder is emptied and remade so that a temporary file left by an earlier iteration does
  // not show in names. Only a ScheduleError counts as a reported failure; any other exception
  // leaves the test. Calls are numbered from 1, so `i + 1 < at` scans calls 1 to at-1: a replace
  // among them means the rename ran before the fault. With at = 1, nothing comes earlier and
  // after_rename stays false.
  Outcome apply_with(const Scenario& scenario, Fault fault, std::size_t at) {
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directory(folder.path());
    put_file(ini, scenario.before);
    FaultyFileSystem system(fault, at);
    ScheduleFile file(ini, system);
    Outcome outcome{false, "", "", {}, false};
    try {
      apply_outing(file, may3, scenario.outing);
    } catch (const ScheduleError& error) {
      // bytes and names are filled in below for both outcomes, so only failed and message matter
      // here.
      outcome = {true, error.what(), "", {}, false};
    }
    outcome.bytes = file_bytes(ini);
    outcome.names = folder.names();
    const auto& calls = system.calls();
    for (std::size_t i = 0; i + 1 < at && i < calls.size(); ++i) {
      if (calls[i].name == "replace") outcome.after_rename = true;
    }
    return outcome;
  }

  // A fault-free apply gives the number of calls, which is the range of call numbers the sweep
  // makes faulty. It leaves the file in its after state; apply_with rewrites the before state.
  std::size_t calls_of_an_apply(const Scenario& scenario) {
    put_file(ini, scenario.before);
    FaultyFileSystem system(Fault::none, 0);
    ScheduleFile file(ini, system);
    apply_outing(file, may3, scenario.outing);
    return system.calls().size();
  }

  testing::TempFolder folder;
  std::filesystem::path ini = folder / "sorahemi.ini";
};

// For each scenario and fault kind, each call from 1 through the count is made faulty in turn.
// ASSERT_GT makes a sweep over an apply that hardly touches the file fail instead of passing
// trivially.
TEST_F(FaultTest, EveryFailingCallLeavesTheOldFileAndIsReported) {
  for (const Scenario* scenario : {&storing, &deleting}) {
    const std::size_t calls = calls_of_an_apply(*scenario);
    ASSERT_GT(calls, 10u);
    for (const Fault fault : {Fault::fail_once, Fault::fail_from, Fault::disk_full}) {
      for (std::size_t at = 1; at <= calls; ++at) {
        SCOPED_TRACE(std::string(scenario->name) + ", fault " +
                     std::to_string(static_cast<int>(fault)) + " at call " + std::to_string(at));
        const Outcome outcome = apply_with(*scenario, fault, at);
        // Only a failing removal itself can leave the temporary file behind.
        if (fault != Fault::fail_from) {
          EXPECT_EQ(outcome.names, std::set<std::string>{"sorahemi.ini"}) << "a stray file";
        }
        // A fault that never surfaced must leave the finished file; for example, disk_full
        // numbered past the last write fails no write, so the apply succeeds.
        if (!outcome.failed) {
          EXPECT_EQ(outcome.bytes, scenario->after) << "success it did not have";
          continue;
        }
        EXPECT_EQ(outcome.message, ini.string() + " に書き込めません");
        // The old file byte for byte; the whole new one only when the flush of the folder after
        // the rename failed.
        EXPECT_EQ(outcome.bytes, outcome.after_rename ? scenario->after : scenario->before);
      }
    }
  }
}

// A clean probe finds the number of the check_writable call; the second run fails exactly that
// call with EACCES, which must surface as ReadOnlyFile rather than as the general write error.
TEST_F(FaultTest, ReadOnlyFileIsRefusedBeforeAnythingIsLockedOrWritten) {
  for (const Scenario* scenario : {&storing, &deleting}) {
    SCOPED_TRACE(scenario->name);
    put_file(ini, scenario->before);
    FaultyFileSystem probe(Fault::none, 0);
    ScheduleFile probed_file(ini, probe);
    apply_outing(probed_file, may3, scenario->outing);
    const auto& probed = probe.calls();
    const auto asked = std::find_if(probed.begin(), probed.end(),
                                    [](const auto& call) { return call.name == "check_writable"; });
    ASSERT_NE(asked, probed.end());
    // One-based, to match FaultyFileSystem's numbering: index plus 1.
    const auto at = static_cast<std::size_t>(asked - probed.begin()) + 1;
    put_file(ini, scenario->before);
    FaultyFileSystem system(Fault::fail_once, at, EACCES);
    ScheduleFile file(ini, system);
    try {
      apply_outing(file, may3, scenario->outing);
      ADD_FAILURE() << "a read-only file was written";
    } catch (const ReadOnlyFile& error) {
      EXPECT_EQ(error.what(), ini.string() + " は読み取り専用のため書き込めません");
    }
    EXPECT_EQ(file_bytes(ini), scenario->before);
    EXPECT_EQ(folder.names(), std::set<std::string>{"sorahemi.ini"});
    // A total of at + 1 calls means just one call followed the refused check.
    EXPECT_EQ(system.calls().size(), at + 1) << "only the folder's closing after the refusal";
  }
}

// From call at on, every write is cut to at most 7 bytes, so the apply must keep writing the rest;
// every start point must end in success with the whole new file.
TEST_F(FaultTest, ShortWritesAreContinuedToTheLastByte) {
  for (std::size_t at = 1; at <= calls_of_an_apply(storing); ++at) {
    const Outcome outcome = apply_with(storing, Fault::short_writes, at);
    EXPECT_FALSE(outcome.failed) << at;
    EXPECT_EQ(outcome.bytes, with_both) << at;
  }
}

TEST_F(FaultTest, FileThatCannotBeReadIsNeverWrittenOver) {
  // Failing the read of the file itself must not pass for a missing file.
  FaultyFileSystem probe(Fault::none, 0);
  // SetUp has put original in place, so the probe reads an existing file before writing.
  ScheduleFile(ini, probe).write("Schedule", "k", "v");
  std::size_t read_call = 0;
  for (std::size_t i = 0; i < probe.calls().size(); ++i) {
    if (probe.calls()[i].name == "read" || probe.calls()[i].name == "status") {
      read_call = i + 1;
      break;
    }
  }
  // Zero would mean the probe never read or examined the file, and the fault below would test
  // nothing.
  ASSERT_GT(read_call, 0u);
  put_file(ini, original);
  FaultyFileSystem system(Fault::fail_once, read_call);
  // Failing that one call must throw IniFileError; a read failure taken as a missing file would
  // write a file holding only the new key, losing the old lines.
  EXPECT_THROW(ScheduleFile(ini, system).write("Schedule", "k", "v"), IniFileError);
  EXPECT_EQ(file_bytes(ini), original);
}

// position gives the index of the first call with the name, on the given fd unless fd is negative,
// or -1. The replace call's fd is the folder's, and the temporary file's fd comes from the last
// write. The order must be: the last write, a flush of that fd, the replace, then a flush of the
// folder fd.
TEST_F(FaultTest, DataIsFlushedBeforeTheRenameAndTheFolderAfterIt) {
  FaultyFileSystem system(Fault::none, 0);
  ScheduleFile(ini, system).write("Schedule", "k", "v");
  const auto& calls = system.calls();
  auto position = [&](const std::string& name, int fd) {
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].name == name && (fd < 0 || calls[i].fd == fd)) return static_cast<int>(i);
    }
    return -1;
  };
  const int rename = position("replace", -1);
  ASSERT_GE(rename, 0);
  const int folder_fd = calls[static_cast<std::size_t>(rename)].fd;
  int temporary_fd = -1;
  int last_write = -1;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].name == "write") {
      temporary_fd = calls[i].fd;
      last_write = static_cast<int>(i);
    }
  }
  ASSERT_GE(last_write, 0);
  const int data_flush = position("flush", temporary_fd);
  int folder_flush = -1;
  // Scanning from the rename on and keeping the last match, any folder flush after the rename
  // counts.
  for (std::size_t i = static_cast<std::size_t>(rename); i < calls.size(); ++i) {
    if (calls[i].name == "flush" && calls[i].fd == folder_fd) folder_flush = static_cast<int>(i);
  }
  EXPECT_LT(last_write, data_flush);
  EXPECT_LT(data_flush, rename);
  EXPECT_GT(folder_flush, rename);
}

}  // namespace
}  // namespace sorahemi::schedule
