#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>

namespace sorahemi::schedule {

// The calls the schedule file is read and written with, behind one seam: one implementation for
// each system (system_posix.cpp, system_windows.cpp), and in tests one that fails any of them,
// writes short, or fills the disk, and sees the order they come in. Descriptors are the C
// runtime's; a failure returns -1 and sets errno.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual int open(const std::filesystem::path& path) = 0;  // for reading
  virtual int open_folder(const std::filesystem::path& path) = 0;
  // A new file in the folder, for writing, with the mode as far as the system's defaults for new
  // files allow; EEXIST when the name is taken.
  virtual int create(int folder, const std::filesystem::path& name, mode_t mode) = 0;
  virtual ssize_t read(int fd, void* buffer, std::size_t size) = 0;
  virtual ssize_t write(int fd, const void* buffer, std::size_t size) = 0;
  virtual int status(int fd, struct stat* result) = 0;
  virtual int status_at(int folder, const std::filesystem::path& name, struct stat* result) = 0;
  virtual int set_mode(int fd, mode_t mode) = 0;
  // 0 when this process may write the file in the folder, or it is not there; -1 otherwise, with
  // errno EACCES or EROFS where the file is read-only to it.
  virtual int check_writable(int folder, const std::filesystem::path& name) = 0;
  // Gives the file the owner and group of `like`, where the system lets the program do so.
  virtual int copy_owner(int fd, const struct stat& like) = 0;
  // Everything written to the file, or the folder's changes, on the disk.
  virtual int flush(int fd) = 0;
  virtual int close(int fd) = 0;
  // Holds the folder for this process alone until its descriptor is closed, waiting for others.
  virtual int lock(int folder) = 0;
  // Replaces `to` with `from`, atomically.
  virtual int replace(int folder, const std::filesystem::path& from,
                      const std::filesystem::path& to) = 0;
  virtual int remove(int folder, const std::filesystem::path& name) = 0;
  virtual int make_folder(const std::filesystem::path& path) = 0;  // readable only by the user
};

// The operating system's own.
FileSystem& system_file_system();

// The file a folder's lock is held in where the system locks with a file (Windows); it stays in
// the folder for good. Empty where the folder itself is locked.
std::filesystem::path folder_lock_file_name();

// The user's home folder.
std::filesystem::path home_folder();

}  // namespace sorahemi::schedule
