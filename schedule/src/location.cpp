#include "schedule/location.h"

#include <cstdlib>
#include <string>

#if SORAHEMI_SYSTEM_LAYOUT
#include <pwd.h>
#include <unistd.h>
#endif

namespace sorahemi::schedule {
namespace {

#if SORAHEMI_SYSTEM_LAYOUT
// HOME, or the user's home folder from the password database when HOME is unset or empty.
const char* home_folder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  const passwd* entry = ::getpwuid(::getuid());
  return entry != nullptr ? entry->pw_dir : "/";
}
#endif

}  // namespace

ScheduleLocation default_schedule_location(const std::filesystem::path& program) {
#if SORAHEMI_SYSTEM_LAYOUT
  (void)program;
  return {data_home_schedule_path(std::getenv("XDG_DATA_HOME"), home_folder()),
          MissingFolder::made_private};
#else
  return {schedule_path_for(program), MissingFolder::fails};
#endif
}

std::filesystem::path schedule_path_for(const std::filesystem::path& program) {
  auto name = program.filename().native();  // as the system spells it, Japanese included
  if (const auto dot = name.rfind('.'); dot != name.npos) name.erase(dot);
  return program.parent_path() / std::filesystem::path(name).concat(".ini");
}

std::filesystem::path data_home_schedule_path(const char* xdg_data_home, const char* home) {
  const std::filesystem::path given = xdg_data_home != nullptr ? xdg_data_home : "";
  const std::filesystem::path data_home =
      given.is_absolute() ? given : std::filesystem::path(home) / ".local/share";
  return data_home / "sorahemi" / "sorahemi.ini";
}

}  // namespace sorahemi::schedule
