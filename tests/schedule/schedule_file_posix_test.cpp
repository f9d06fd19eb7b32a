// The schedule file where POSIX systems differ from Windows: file modes, symbolic links, and the
// system layout's private folders under the XDG data home.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "faulty_file_system.h"
#include "fixtures.h"
#include "schedule/errors.h"
#include "schedule/location.h"
#include "schedule/outing.h"
#include "schedule/schedule_file.h"

namespace sorahemi::schedule {
namespace {

using testing::file_bytes;
using testing::put_file;
using testing::TempFolder;

// Each test starts from the fixture's fresh folder and its ScheduleFile; ini names that file's
// path, so a test can prepare or replace it before the write.
class ScheduleFileOnPosixTest : public testing::InFreshFolder<> {
 protected:
  std::filesystem::path ini = file.path();
};

// The schedule path is made a relative symbolic link to real.ini, which has mode 0640. After the
// write, the link must still be a link, the new line must be in the target, the target must keep
// 0640, and the folder must hold only the two names.
TEST_F(ScheduleFileOnPosixTest, ReplacementKeepsPermissionsAndSymbolicLinks) {
  const auto target = folder / "real.ini";
  put_file(target, "[Schedule]\r\n");
  ::chmod(target.c_str(), 0640);
  std::filesystem::create_symlink("real.ini", ini);
  file.write("Schedule", "k", "v");
  EXPECT_TRUE(std::filesystem::is_symlink(ini));
  EXPECT_EQ(file_bytes(target), "[Schedule]\r\nk=v\r\n");
  struct stat status {};
  ::stat(target.c_str(), &status);
  // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
  // file-type bits of st_mode.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(folder.names(), (std::set<std::string>{"real.ini", "sorahemi.ini"}));
}

// How often the apply made the call.
std::size_t calls_to(const testing::FaultyFileSystem& system, const std::string& name) {
  // Counts matching names over the whole call log, so a call made twice in one write counts twice.
  return static_cast<std::size_t>(
      std::count_if(system.calls().begin(), system.calls().end(),
                    [&](const auto& call) { return call.name == name; }));
}

// Keeping the mode and the owner costs no call that changes nothing: each is a metadata change
// the journal writes before the flush.
TEST_F(ScheduleFileOnPosixTest, ModeIsSetAgainOnlyWhereTheUmaskTookFromIt) {
  // The umask is fixed at 022 so that newly created files come out 0644 whatever the test runner's
  // umask is. The old value is restored after the loop, and failing EXPECTs do not stop that from
  // happening.
  const mode_t umask_before = ::umask(022);
  const struct {
    const char* why;
    mode_t mode;
    std::size_t mode_calls;
  } rows[] = {
      {"the mode new files get", 0644, 0},
      {"narrower than new files", 0600, 0},
      {"group-writable, which the umask takes from new files", 0664, 1},
  };
  // Worked case for the third row: 0664 with umask 022 removed gives 0644, which differs from the
  // file's 0664, so exactly one set_mode call is expected to restore the group write bit. In the
  // first two rows the expected count is zero.
  for (const auto& row : rows) {
    put_file(ini, "[Schedule]\r\n");
    ::chmod(ini.c_str(), row.mode);
    // A new recording file system for each row, so calls_to counts only this row's write.
    testing::FaultyFileSystem system(testing::Fault::none, 0);
    ScheduleFile(ini, system).write("Schedule", "k", "v");
    struct stat status {};
    ::stat(ini.c_str(), &status);
    EXPECT_EQ(status.st_mode & 07777, row.mode) << row.why;
    EXPECT_EQ(calls_to(system, "set_mode"), row.mode_calls) << row.why;
    // The file already belongs to the running user, so no owner call is expected.
    EXPECT_EQ(calls_to(system, "copy_owner"), 0u) << row.why;
  }
  ::umask(umask_before);
}

TEST_F(ScheduleFileOnPosixTest, RootEditingAnotherUsersFileGivesItBack) {
  // Only root may chown a file to another uid, so the test is skipped otherwise.
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  put_file(ini, "[Schedule]\r\n");
  ASSERT_EQ(::chown(ini.c_str(), 65534, 65534), 0);
  testing::FaultyFileSystem system(testing::Fault::none, 0);
  ScheduleFile(ini, system).write("Schedule", "k", "v");
  struct stat status {};
  ::stat(ini.c_str(), &status);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
  // Exactly one copy_owner call hands the replaced file back, so the uid and gid set above survive
  // the write.
  EXPECT_EQ(calls_to(system, "copy_owner"), 1u);
  EXPECT_EQ(file_bytes(ini), "[Schedule]\r\nk=v\r\n");
}

// Unset, empty and relative values all fall back to the home folder's .local/share. Only an
// absolute value is used, and a space inside it is kept as it is.
TEST(SchedulePath, SystemLayoutFollowsTheXdgDataHome) {
  const struct {
    const char* why;
    const char* xdg_data_home;
    const char* schedule;
  } rows[] = {
      {"unset", nullptr, "/home/u/.local/share/sorahemi/sorahemi.ini"},
      {"empty", "", "/home/u/.local/share/sorahemi/sorahemi.ini"},
      {"relative, which the rules ignore", "data", "/home/u/.local/share/sorahemi/sorahemi.ini"},
      {"absolute", "/srv/u data", "/srv/u data/sorahemi/sorahemi.ini"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(data_home_schedule_path(row.xdg_data_home, "/home/u"), row.schedule) << row.why;
  }
}

// With MissingFolder::made_private, a read creates nothing, while the first write creates every
// missing folder on the way with mode 0700.
TEST(ScheduleFolder, DataFolderIsMadeOnTheFirstWriteReadableOnlyByTheUser) {
  TempFolder home;
  const std::filesystem::path ini = home / ".local/share/sorahemi/sorahemi.ini";
  ScheduleFile file(ScheduleLocation(ini, MissingFolder::made_private));
  EXPECT_EQ(ScheduleSnapshot(file).read("Schedule", "20040503DE", "なし"), "なし");
  EXPECT_FALSE(std::filesystem::exists(home / ".local")) << "reading makes nothing";
  // The outing for 2004-05-03 stores its destination under the key 20040503DE, which is read back
  // below.
  apply_outing(file, reckoning::ymd(2004, 5, 3), {"京都", "卯（東）"});
  EXPECT_EQ(ScheduleSnapshot(file).read("Schedule", "20040503DE", "なし"), "京都");
  for (const char* folder : {".local", ".local/share", ".local/share/sorahemi"}) {
    struct stat status {};
    ASSERT_EQ(::stat((home / folder).c_str(), &status), 0) << folder;
    EXPECT_EQ(status.st_mode & 0777, 0700u) << folder;
  }
}

// A plain file sits where .local should be a folder, so the folders cannot be made. The error
// names the schedule file's path, not the folder that failed.
TEST(ScheduleFolder, FolderThatCannotBeMadeFailsWithThePath) {
  TempFolder home;
  put_file(home / ".local", "a file where the folder would go");
  const std::filesystem::path ini = home / ".local/share/sorahemi/sorahemi.ini";
  ScheduleFile file(ScheduleLocation(ini, MissingFolder::made_private));
  try {
    file.write("Schedule", "20040503DE", "京都");
    FAIL() << "the write succeeded";
  } catch (const IniFileError& error) {
    EXPECT_EQ(error.what(), ini.string() + " に書き込めません");
  }
}

}  // namespace
}  // namespace sorahemi::schedule
