/*
 * Wraps the real file system for tests: each call is recorded by name and descriptor, then either
 * forwarded to system_file_system() or failed by setting errno and returning -1. A Fault and a
 * one-based call number choose which calls fail: fail_once hits only that call, and the other
 * faults hit every call from it on. short_writes and disk_full change only writes, cutting them to
 * at most 7 bytes or failing them with ENOSPC. Tests read calls() afterwards to find where a given
 * call fell, then rerun with a fault placed there.
 */
#pragma once

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "system.h"

namespace sorahemi::schedule::testing {

// none records calls without failing any.
enum class Fault { none, fail_once, fail_from, short_writes, disk_full };

// The system's own calls, recorded, with a fault from the chosen call on.
class FaultyFileSystem final : public FileSystem {
 public:
  // fd is the descriptor argument the call took; for calls that name a folder it is the folder's
  // descriptor, and -1 for calls that take only a path.
  struct Call {
    std::string name;
    int fd;
  };

  // A faulty call fails with `error`.
  FaultyFileSystem(Fault fault, std::size_t at, int error = EIO)
      : fault_(fault), at_(at), error_(error) {}

  // The vector grows with every later call, so a caller holding this reference sees calls made
  // afterwards too.
  const std::vector<Call>& calls() const { return calls_; }

  int open(const std::filesystem::path& path) override {
    return checked("open", -1, [&] { return real().open(path); });
  }
  int open_folder(const std::filesystem::path& path) override {
    return checked("open_folder", -1, [&] { return real().open_folder(path); });
  }
  int create(int folder, const std::filesystem::path& name, mode_t mode) override {
    return checked("create", folder, [&] { return real().create(folder, name, mode); });
  }
  ssize_t read(int fd, void* buffer, std::size_t size) override {
    return checked("read", fd, [&] { return real().read(fd, buffer, size); });
  }
  // Writes are handled apart from checked because two faults touch only writes. A short write
  // returns the real, smaller count, so the caller sees progress and not an error; 30 bytes arrive
  // as 7, 7, 7, 7 and 2 if the caller keeps writing. Under fail_once and fail_from a write fails
  // with EIO, not with the chosen error.
  ssize_t write(int fd, const void* buffer, std::size_t size) override {
    const bool faulty = record("write", fd);
    if (faulty && fault_ == Fault::short_writes)
      return real().write(fd, buffer, std::min<std::size_t>(size, 7));
    if (faulty && fault_ == Fault::disk_full) return fail(ENOSPC);
    if (faulty) return fail(EIO);
    return real().write(fd, buffer, size);
  }
  int status(int fd, struct stat* result) override {
    return checked("status", fd, [&] { return real().status(fd, result); });
  }
  int status_at(int folder, const std::filesystem::path& name, struct stat* result) override {
    return checked("status_at", folder, [&] { return real().status_at(folder, name, result); });
  }
  int set_mode(int fd, mode_t mode) override {
    return checked("set_mode", fd, [&] { return real().set_mode(fd, mode); });
  }
  int check_writable(int folder, const std::filesystem::path& name) override {
    return checked("check_writable", folder, [&] { return real().check_writable(folder, name); });
  }
  int copy_owner(int fd, const struct stat& like) override {
    return checked("copy_owner", fd, [&] { return real().copy_owner(fd, like); });
  }
  int flush(int fd) override {
    return checked("flush", fd, [&] { return real().flush(fd); });
  }
  int close(int fd) override {
    // The descriptor is released either way, as the system does.
    const int result = real().close(fd);
    // A faulty close reports EIO whatever error was chosen, and never fails under short_writes or
    // disk_full.
    return record("close", fd) && fault_ != Fault::short_writes && fault_ != Fault::disk_full
               ? fail(EIO)
               : result;
  }
  int lock(int folder) override {
    return checked("lock", folder, [&] { return real().lock(folder); });
  }
  int replace(int folder, const std::filesystem::path& from,
              const std::filesystem::path& to) override {
    return checked("replace", folder, [&] { return real().replace(folder, from, to); });
  }
  int remove(int folder, const std::filesystem::path& name) override {
    return checked("remove", folder, [&] { return real().remove(folder, name); });
  }
  int make_folder(const std::filesystem::path& path) override {
    return checked("make_folder", -1, [&] { return real().make_folder(path); });
  }

 private:
  // Every forwarded call goes to the process-wide system_file_system().
  static FileSystem& real() { return system_file_system(); }
  static int fail(int error) {
    errno = error;
    return -1;
  }

  // Records the call; true when the fault applies to it.
  bool record(const char* name, int fd) {
    calls_.push_back({name, fd});
    // Numbers start at 1 after the push: with at_ 3, fail_once hits only the third call, while
    // fail_from hits the third and every later one.
    const std::size_t number = calls_.size();
    switch (fault_) {
      case Fault::none:
        return false;
      case Fault::fail_once:
        return number == at_;
      default:
        return number >= at_;
    }
  }

  template <class Real>
  auto checked(const char* name, int fd, Real call) -> decltype(call()) {
    // Under short_writes and disk_full the call is still recorded but passes through; the error
    // here is error_, set at construction.
    const bool faulty =
        record(name, fd) && fault_ != Fault::short_writes && fault_ != Fault::disk_full;
    // decltype(call()) keeps the int or ssize_t return type, and fail's -1 converts to it.
    return faulty ? fail(error_) : call();
  }

  Fault fault_;
  // One-based; 0 matches no call, which the fault-free runs pass along with Fault::none.
  std::size_t at_;
  int error_;
  std::vector<Call> calls_;
};

}  // namespace sorahemi::schedule::testing
