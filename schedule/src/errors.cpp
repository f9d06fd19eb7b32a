#include "schedule/errors.h"

namespace sorahemi::schedule {
namespace {

// The path in UTF-8 on every system (Windows' narrow form would be its ANSI code page).
std::string utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

}  // namespace

IniFileError::IniFileError(const std::filesystem::path& path)
    : ScheduleError(utf8(path) + " に書き込めません") {}

ReadOnlyFile::ReadOnlyFile(const std::filesystem::path& path)
    : ScheduleError(utf8(path) + " は読み取り専用のため書き込めません") {}

}  // namespace sorahemi::schedule
