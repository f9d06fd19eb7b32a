#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "schedule/location.h"

namespace sorahemi::schedule {

class FileSystem;
class FileText;
class ScheduleSnapshot;

// The operating system's own system calls, behind the seam that tests fail at will.
FileSystem& system_file_system();

// One key's change: the value it is set to, or nothing to remove it.
struct KeyChange {
  std::string key;
  std::optional<std::string> value;
};

// The changes of one update, decided on the file as it is under the update's lock.
using KeyChanges = std::function<std::vector<KeyChange>(const ScheduleSnapshot& current)>;

// The accessor of the schedule file: it holds the file's location and the system calls it goes
// through, so making one touches no file and every operation sees the file as it is at that
// moment. Texts are UTF-8; the file is code page 932, or UTF-16 when Windows saved it as Unicode.
// Every write is on disk when it returns, so letting the accessor go has nothing left to flush.
class ScheduleFile {
 public:
  explicit ScheduleFile(const ScheduleLocation& location,
                        FileSystem& system = system_file_system());
  explicit ScheduleFile(const std::filesystem::path& path,
                        FileSystem& system = system_file_system())
      : ScheduleFile(ScheduleLocation(path), system) {}

  const std::filesystem::path& path() const { return location_.file; }
  FileSystem& system() const { return *system_; }

  // Changes keys of the section in one replacement of the file, under one lock: a crash, a
  // failure or another running copy sees the file before the update or after it, never between
  // two of its changes. Throws UnstorableText for a text the file cannot hold, IniFileError when
  // the file cannot be written; in both cases the file is as it was.
  void update(std::string_view section, const KeyChanges& changes);
  void write(std::string_view section, std::string_view key, std::string_view value);
  // A key that is not there leaves the file untouched.
  void remove(std::string_view section, std::string_view key);

 private:
  ScheduleLocation location_;
  FileSystem* system_;
};

// The file as one read found it: every key a page, a dialog load or an update decides on comes
// from one moment of the file.
class ScheduleSnapshot {
 public:
  explicit ScheduleSnapshot(const ScheduleFile& file);
  // The bytes of a file read already; they must outlive the text.
  explicit ScheduleSnapshot(std::string_view bytes);
  ~ScheduleSnapshot();

  // The key's value, also when empty; the fallback when the file, section or key is missing.
  std::string read(std::string_view section, std::string_view key, std::string_view fallback) const;
  bool has_key(std::string_view section, std::string_view key) const;
  // Every key of the section by its folded name (profile::fold_name), with its value.
  std::unordered_map<std::string, std::string> section(std::string_view section) const;

  // Nothing when the file is missing or cannot be read.
  const FileText* file_text() const;

 private:
  struct Read;  // the bytes read, when this text owns them, and the text the INI layer reads
  std::unique_ptr<const Read> read_;
};

// The code page 932 bytes of a text the file can hold. Throws UnstorableText for a line break or
// NUL, which would put lines of their own into the file, a character outside code page 932, or
// more than a read returns.
std::string storable_bytes(std::string_view text);

}  // namespace sorahemi::schedule
