// The schedule layer on POSIX systems: its file system calls and the program's own path.
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "file_system.h"
#include "schedule/location.h"

namespace sorahemi::schedule {
namespace {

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
    return retry_interrupted([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
  }
  int open_folder(const std::filesystem::path& path) override {
    return retry_interrupted(
        [&] { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  }
  int create(int folder, const std::filesystem::path& name) override {
    return retry_interrupted([&] {
      return ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    });
  }
  ssize_t read(int fd, void* buffer, std::size_t size) override {
    return retry_interrupted([&] { return ::read(fd, buffer, size); });
  }
  ssize_t write(int fd, const void* buffer, std::size_t size) override {
    return retry_interrupted([&] { return ::write(fd, buffer, size); });
  }
  int fstat(int fd, struct stat* status) override { return ::fstat(fd, status); }
  int fstatat(int folder, const std::filesystem::path& name, struct stat* status) override {
    return ::fstatat(folder, name.c_str(), status, 0);
  }
  int fchmod(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
  int fchown(int fd, const struct stat& like) override {
    // Only root may hand the file to its owner; for anyone else the owner is already right.
    return ::geteuid() == 0 ? ::fchown(fd, like.st_uid, like.st_gid) : 0;
  }
  int fsync(int fd) override {
    return retry_interrupted([&] { return ::fsync(fd); });
  }
  int close(int fd) override { return ::close(fd); }
  int lock(int folder) override {
    return retry_interrupted([&] { return ::flock(folder, LOCK_EX); });
  }
  int renameat(int folder, const std::filesystem::path& from,
               const std::filesystem::path& to) override {
    return ::renameat(folder, from.c_str(), folder, to.c_str());
  }
  int unlinkat(int folder, const std::filesystem::path& name) override {
    return ::unlinkat(folder, name.c_str(), 0);
  }
  int mkdir(const std::filesystem::path& path) override { return ::mkdir(path.c_str(), 0700); }
};

}  // namespace

FileSystem& system_file_system() {
  static PosixFileSystem instance;
  return instance;
}

std::filesystem::path folder_lock_file_name() { return {}; }

std::filesystem::path running_program() { return std::filesystem::read_symlink("/proc/self/exe"); }

}  // namespace sorahemi::schedule
