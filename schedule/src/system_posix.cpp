// The schedule layer on POSIX systems: its file system calls, the program's own path and the
// user's home folder.
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "schedule/location.h"
#include "schedule/running_mark.h"
#include "system.h"

namespace sorahemi::schedule {
namespace {

// Repeats the call for as long as it fails with EINTR, so a signal arriving during a blocking
// open, read, write, fsync or flock does not reach the caller as a failure. The result keeps the
// call's own type, int or ssize_t.
template <class Call>
auto retry_interrupted(Call call) {
  decltype(call()) result;
  do {
    result = call();
  } while (result == -1 && errno == EINTR);
  return result;
}

class PosixFileSystem final : public FileSystem {
 public:
  int open(const std::filesystem::path& path) override {
    // O_CLOEXEC keeps the descriptor out of any program this process starts with exec.
    return retry_interrupted([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
  }
  int open_folder(const std::filesystem::path& path) override {
    return retry_interrupted(
        [&] { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  }
  int create(int folder, const std::filesystem::path& name, mode_t mode) override {
    return retry_interrupted([&] {
      // O_EXCL makes the call fail with EEXIST when the name is taken; the mode is still narrowed
      // by the process's umask.
      return ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    });
  }
  ssize_t read(int fd, void* buffer, std::size_t size) override {
    return retry_interrupted([&] { return ::read(fd, buffer, size); });
  }
  ssize_t write(int fd, const void* buffer, std::size_t size) override {
    return retry_interrupted([&] { return ::write(fd, buffer, size); });
  }
  int status(int fd, struct stat* result) override { return ::fstat(fd, result); }
  int status_at(int folder, const std::filesystem::path& name, struct stat* result) override {
    return ::fstatat(folder, name.c_str(), result, 0);
  }
  int set_mode(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
  int check_writable(int folder, const std::filesystem::path& name) override {
    // AT_EACCESS checks with the effective user and group rather than the real ones.
    const int result = ::faccessat(folder, name.c_str(), W_OK, AT_EACCESS);
    // errno is only looked at on failure; a missing file counts as writable and gives 0.
    return result != 0 && errno == ENOENT ? 0 : result;
  }
  int copy_owner(int fd, const struct stat& like) override {
    return ::fchown(fd, like.st_uid, like.st_gid);
  }
  int flush(int fd) override {
    return retry_interrupted([&] { return ::fsync(fd); });
  }
  int close(int fd) override { return ::close(fd); }
  int lock(int folder) override {
    // Waits until every other holder lets go; the lock ends when the folder's descriptor is
    // closed.
    return retry_interrupted([&] { return ::flock(folder, LOCK_EX); });
  }
  int replace(int folder, const std::filesystem::path& from,
              const std::filesystem::path& to) override {
    // Both names are in the same folder, so renameat replaces the target in one step.
    return ::renameat(folder, from.c_str(), folder, to.c_str());
  }
  int remove(int folder, const std::filesystem::path& name) override {
    return ::unlinkat(folder, name.c_str(), 0);
  }
  int make_folder(const std::filesystem::path& path) override {
    // The umask can only narrow 0700 further.
    return ::mkdir(path.c_str(), 0700);
  }
};

}  // namespace

FileSystem& system_file_system() {
  static PosixFileSystem instance;
  return instance;
}

// Empty, because flock locks the folder's own descriptor.
std::filesystem::path folder_lock_file_name() { return {}; }

// Linux gives the running program's path through this link; read_symlink throws filesystem_error
// when it cannot be read.
std::filesystem::path running_program() { return std::filesystem::read_symlink("/proc/self/exe"); }

void mark_program_running() {}

// HOME, or the user's home folder from the password database when HOME is unset or empty.
std::filesystem::path home_folder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  const passwd* entry = ::getpwuid(::getuid());
  // "/" when the password database has no entry for the user.
  return entry != nullptr ? entry->pw_dir : "/";
}

}  // namespace sorahemi::schedule
