#include "durable_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>

#include "schedule/errors.h"

namespace sorahemi::schedule {
namespace {

namespace fs = std::filesystem;

// Closes the descriptor; closing the folder's descriptor also drops its lock.
class Descriptor {
 public:
  Descriptor(FileSystem& system, int fd) : system_(system), fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept
      : system_(other.system_), fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) system_.close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now, reporting whether everything written reached the file.
  bool close() { return system_.close(std::exchange(fd_, -1)) == 0; }

 private:
  FileSystem& system_;
  int fd_;
};

// What a read of the file found: its bytes; none when it is missing or no regular file; or that
// it is there but cannot be read, so that writing over it would lose what it holds.
struct FileRead {
  std::optional<FileBytes> bytes;
  bool unreadable = false;
};

FileRead unreadable_file() { return {std::nullopt, true}; }

FileRead read_descriptor(FileSystem& system, int fd) {
  struct stat status {};
  if (system.status(fd, &status) != 0) return unreadable_file();
  if (!S_ISREG(status.st_mode)) return {};
  // One byte of room beyond the size, so that the end shows without growing the buffer.
  FileBytes bytes(static_cast<std::size_t>(status.st_size) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.capacity()) bytes.grow();  // the file grew meanwhile
    const ssize_t count = system.read(fd, bytes.data() + filled, bytes.capacity() - filled);
    if (count < 0) return unreadable_file();
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  bytes.set_size(filled);
  return {std::move(bytes), false};
}

FileRead read_existing(const fs::path& path, FileSystem& system) {
  Descriptor fd(system, system.open(path));
  if (!fd.valid()) return errno == ENOENT ? FileRead{} : unreadable_file();
  return read_descriptor(system, fd.get());
}

// The file a chain of symbolic links ends in, so that the link itself is never replaced.
fs::path link_target(fs::path path) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) break;
    const fs::path target = fs::read_symlink(path, error);
    if (error) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

// Every byte or a failure: a write that takes fewer bytes is continued, one that takes none
// (a full disk) is a failure.
bool write_all(FileSystem& system, int fd, std::string_view bytes) {
  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t count = system.write(fd, bytes.data() + written, bytes.size() - written);
    if (count <= 0) return false;
    written += static_cast<std::size_t>(count);
  }
  return true;
}

fs::path temporary_name(const fs::path& target) {
  thread_local std::mt19937_64 random{std::random_device{}()};
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(random()));
  fs::path name(".");
  name += target.filename().native();
  return name += suffix;
}

class Replacement {
 public:
  Replacement(FileSystem& system, int folder, const fs::path& target)
      : system_(system), folder_(folder), target_(target.filename()) {}

  // Writes the edited text to a new file beside the target, flushes it, and renames it over the
  // target; then flushes the folder, so that the rename itself is on disk.
  bool replace(std::string_view text, const profile::Edit& edit) {
    Descriptor fd = create();
    const bool done = fd.valid() && write_all(system_, fd.get(), text.substr(0, edit.begin)) &&
                      write_all(system_, fd.get(), edit.replacement) &&
                      write_all(system_, fd.get(), text.substr(edit.end)) &&
                      system_.flush(fd.get()) == 0 && fd.close() &&
                      system_.replace(folder_, name_, target_) == 0;
    if (!done) {
      if (!name_.empty()) system_.remove(folder_, name_);
      return false;
    }
    return system_.flush(folder_) == 0;
  }

 private:
  // A new file with the target's owner and permissions. The mode is asked for when the file is
  // made, and set again only where the umask took from it; the owner is set only where it
  // differs, as when root edits another user's file. A change that changes nothing would still
  // be journalled before the flush.
  Descriptor create() {
    struct stat target {};
    const bool target_exists = system_.status_at(folder_, target_, &target) == 0;
    if (!target_exists && errno != ENOENT) return Descriptor(system_, -1);
    const mode_t mode = target_exists ? target.st_mode & 07777 : 0666;
    for (int attempt = 0; attempt < 16; ++attempt) {
      const fs::path name = temporary_name(target_);
      Descriptor fd(system_, system_.create(folder_, name, mode));
      if (!fd.valid()) {
        if (errno == EEXIST) continue;
        break;
      }
      name_ = name;
      if (target_exists && !keep_permissions(fd.get(), target)) break;
      return fd;
    }
    return Descriptor(system_, -1);
  }

  bool keep_permissions(int fd, const struct stat& target) {
    struct stat created {};
    if (system_.status(fd, &created) != 0) return false;
    if (created.st_uid != target.st_uid || created.st_gid != target.st_gid) {
      (void)system_.copy_owner(fd, target);
    }
    const mode_t mode = target.st_mode & 07777;
    return (created.st_mode & 07777) == mode || system_.set_mode(fd, mode) == 0;
  }

  FileSystem& system_;
  int folder_;
  fs::path target_;
  fs::path name_;
};

// Makes the folder and any missing folder above it, readable only by the user; an existing one
// is left as it is.
bool make_private_folder(const fs::path& folder, FileSystem& system) {
  if (system.make_folder(folder) == 0 || errno == EEXIST) return true;
  return errno == ENOENT && folder.has_relative_path() &&
         make_private_folder(folder.parent_path(), system) &&
         (system.make_folder(folder) == 0 || errno == EEXIST);
}

}  // namespace

FileBytes::FileBytes(std::size_t capacity)
    : bytes_(std::make_unique_for_overwrite<char[]>(capacity)), capacity_(capacity) {}

void FileBytes::grow() {
  auto larger = std::make_unique_for_overwrite<char[]>(capacity_ * 2);
  std::memcpy(larger.get(), bytes_.get(), capacity_);
  bytes_ = std::move(larger);
  capacity_ *= 2;
}

std::optional<FileBytes> read_file(const fs::path& path, FileSystem& system) {
  return read_existing(path, system).bytes;
}

void update_file(const ScheduleLocation& location, const FileChange& change, FileSystem& system) {
  const fs::path& path = location.file;
  const fs::path target = link_target(path);
  if (location.missing_folder == MissingFolder::made_private &&
      !make_private_folder(target.parent_path(), system)) {
    throw IniFileError(path);
  }
  Descriptor folder(system, system.open_folder(target.parent_path()));
  if (!folder.valid()) throw IniFileError(path);
  // A file the user made read-only is refused before anything is locked or written.
  if (system.check_writable(folder.get(), target.filename()) != 0) {
    if (errno == EACCES || errno == EROFS) throw ReadOnlyFile(path);
    throw IniFileError(path);
  }
  if (system.lock(folder.get()) != 0) throw IniFileError(path);
  const FileRead current = read_existing(target, system);
  if (current.unreadable) throw IniFileError(path);
  const std::string_view text = current.bytes ? current.bytes->view() : std::string_view();
  const std::optional<profile::Edit> edit = change(text);
  if (edit && !Replacement(system, folder.get(), target).replace(text, *edit)) {
    throw IniFileError(path);
  }
}

}  // namespace sorahemi::schedule
