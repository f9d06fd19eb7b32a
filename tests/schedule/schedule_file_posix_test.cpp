// The schedule file where POSIX systems differ from Windows: file modes, symbolic links, and the
// system layout's private folders under the XDG data home.
#include <gtest/gtest.h>
#include <sys/stat.h>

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

class ScheduleFileOnPosixTest : public testing::InFreshFolder<> {
 protected:
  std::filesystem::path ini = file.path();
};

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
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(folder.names(), (std::set<std::string>{"real.ini", "sorahemi.ini"}));
}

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

TEST(ScheduleFolder, DataFolderIsMadeOnTheFirstWriteReadableOnlyByTheUser) {
  TempFolder home;
  const std::filesystem::path ini = home / ".local/share/sorahemi/sorahemi.ini";
  ScheduleFile file(ScheduleLocation(ini, MissingFolder::made_private));
  EXPECT_EQ(ScheduleSnapshot(file).read("Schedule", "20040503DE", "なし"), "なし");
  EXPECT_FALSE(std::filesystem::exists(home / ".local")) << "reading makes nothing";
  apply_outing(file, reckoning::ymd(2004, 5, 3), {"京都", "卯（東）"});
  EXPECT_EQ(ScheduleSnapshot(file).read("Schedule", "20040503DE", "なし"), "京都");
  for (const char* folder : {".local", ".local/share", ".local/share/sorahemi"}) {
    struct stat status {};
    ASSERT_EQ(::stat((home / folder).c_str(), &status), 0) << folder;
    EXPECT_EQ(status.st_mode & 0777, 0700u) << folder;
  }
}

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
