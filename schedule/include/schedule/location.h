#pragma once

#include <filesystem>

// Where the schedule file lives. The build chooses the layout: the portable folder keeps it
// beside the program; the system layout, whose program folder belongs to the system, keeps one
// per user in the XDG data folder.
namespace sorahemi::schedule {

// What a write does when the file's folder is missing.
enum class MissingFolder {
  fails,         // the program's own folder, which exists
  made_private,  // the user's data folder: made on the first write, readable only by the user
};

struct ScheduleLocation {
  ScheduleLocation(std::filesystem::path path, MissingFolder missing = MissingFolder::fails)
      : file(std::move(path)), missing_folder(missing) {}

  std::filesystem::path file;
  MissingFolder missing_folder;
};

// The file of the build's layout, for the GUI program at `program`: portable, the program's
// path with the extension replaced (schedule_path_for); system, data_home_schedule_path of the
// environment.
ScheduleLocation default_schedule_location(const std::filesystem::path& program);

// The program's own path with the file name's extension replaced by ".ini" (the name without a
// dot gets ".ini" appended).
std::filesystem::path schedule_path_for(const std::filesystem::path& program);

// $XDG_DATA_HOME/sorahemi/sorahemi.ini, or under ~/.local/share when the variable is unset, empty
// or not absolute, as the XDG base directory rules say. Null stands for an unset variable.
std::filesystem::path data_home_schedule_path(const char* xdg_data_home,
                                              const std::filesystem::path& home);

// The running program's full path, as the system reports it.
std::filesystem::path running_program();

}  // namespace sorahemi::schedule
