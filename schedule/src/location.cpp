/*
 * Decides where the schedule file lives. The system layout puts it under the XDG data home, and
 * its folder is made private when missing. Otherwise it sits beside the program with the program's
 * name and an .ini extension, and a missing folder fails.
 */
#include "schedule/location.h"

#include <cstdlib>
#include <string>

#include "system.h"

namespace sorahemi::schedule {

// The build's layout (SORAHEMI_LAYOUT); both ways stay compiled on every system.
constexpr bool system_layout = SORAHEMI_SYSTEM_LAYOUT;

ScheduleLocation default_schedule_location(const std::filesystem::path& program) {
  if (system_layout) {
    return {data_home_schedule_path(std::getenv("XDG_DATA_HOME"), home_folder()),
            MissingFolder::made_private};
  }
  return {schedule_path_for(program), MissingFolder::fails};
}

std::filesystem::path schedule_path_for(const std::filesystem::path& program) {
  auto name = program.filename().native();  // as the system spells it, Japanese included
  // Only the last extension is dropped: "a.b.exe" gives "a.b.ini", and a name with no dot is kept
  // whole.
  if (const auto dot = name.rfind('.'); dot != name.npos) name.erase(dot);
  return program.parent_path() / std::filesystem::path(name).concat(".ini");
}

std::filesystem::path data_home_schedule_path(const char* xdg_data_home,
                                              const std::filesystem::path& home) {
  const std::filesystem::path given = xdg_data_home != nullptr ? xdg_data_home : "";
  // An unset, empty or relative XDG_DATA_HOME falls back to home/.local/share, as "data" does.
  const std::filesystem::path data_home = given.is_absolute() ? given : home / ".local/share";
  return data_home / "sorahemi" / "sorahemi.ini";
}

}  // namespace sorahemi::schedule
