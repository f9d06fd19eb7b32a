// The schedule layer on Windows: its file system calls, the program's own path and the user's
// home folder. Handles are wrapped in the C runtime's descriptors, so the logic above sees the
// same calls as on POSIX.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <map>
#include <mutex>
#include <string>

#include "schedule/location.h"
#include "schedule/running_mark.h"
#include "system.h"

namespace sorahemi::schedule {
namespace {

namespace fs = std::filesystem;

// The lock of a folder: a file that is never renamed, so that every program writing in the
// folder locks the same file. Wine maps LockFileEx to POSIX record locks, which flock does not
// see: a Windows program and a Linux one never share a lock.
constexpr wchar_t lock_file[] = L"sorahemi.lock";

// How long a replacement waits for another program (an indexer, a virus scanner, a reader) to
// let go of the file before it gives up.
constexpr int replace_attempts = 100;
constexpr DWORD replace_pause_ms = 20;

int fail_with(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      errno = ENOENT;
      break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      errno = EEXIST;
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      errno = EACCES;
      break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      errno = ENOSPC;
      break;
    default:
      errno = EIO;
  }
  return -1;
}

int fail_with_last_error() { return fail_with(::GetLastError()); }

bool busy(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
         error == ERROR_LOCK_VIOLATION;
}

constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The handle as a descriptor of the C runtime, which then owns it.
int descriptor(HANDLE handle, int flags) {
  if (handle == INVALID_HANDLE_VALUE) return fail_with_last_error();
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(handle);
    errno = EMFILE;
  }
  return fd;
}

HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

class WindowsFileSystem final : public FileSystem {
 public:
  int open(const fs::path& path) override {
    return descriptor(::CreateFileW(path.c_str(), GENERIC_READ, share_all, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr),
                      _O_RDONLY);
  }

  int open_folder(const fs::path& path) override {
    const int fd = descriptor(::CreateFileW(path.c_str(), FILE_LIST_DIRECTORY, share_all, nullptr,
                                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr),
                              _O_RDONLY);
    if (fd < 0) return fd;
    // Backup semantics open a file as well as a folder.
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle_of(fd), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      ::_close(fd);
      errno = ENOTDIR;
      return -1;
    }
    const std::lock_guard guard(mutex_);
    folders_[fd] = Folder{path, INVALID_HANDLE_VALUE};
    return fd;
  }

  // A new file is writable; of the mode, the read-only attribute is set_mode's.
  int create(int folder, const fs::path& name, mode_t) override {
    return descriptor(::CreateFileW((folder_path(folder) / name).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr),
                      _O_WRONLY);
  }

  ssize_t read(int fd, void* buffer, std::size_t size) override {
    return ::_read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
  }

  ssize_t write(int fd, const void* buffer, std::size_t size) override {
    return ::_write(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
  }

  int status(int fd, struct stat* result) override { return ::fstat(fd, result); }

  int status_at(int folder, const fs::path& name, struct stat* result) override {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW((folder_path(folder) / name).c_str(), GetFileExInfoStandard,
                                &data)) {
      return fail_with_last_error();
    }
    *result = {};
    const bool folder_entry = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool read_only = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    result->st_mode =
        static_cast<mode_t>((folder_entry ? S_IFDIR : S_IFREG) | (read_only ? 0444 : 0666));
    result->st_size = static_cast<decltype(result->st_size)>(data.nFileSizeLow);
    return 0;
  }

  // Windows keeps its rights in the folder's inherited access list; of the mode only the
  // read-only attribute has a meaning here.
  int set_mode(int fd, mode_t mode) override {
    FILE_BASIC_INFO info{};
    if (!::GetFileInformationByHandleEx(handle_of(fd), FileBasicInfo, &info, sizeof info)) {
      return fail_with_last_error();
    }
    const bool read_only = (mode & S_IWRITE) == 0;
    if (read_only == ((info.FileAttributes & FILE_ATTRIBUTE_READONLY) != 0)) return 0;
    info.FileAttributes ^= FILE_ATTRIBUTE_READONLY;
    return ::SetFileInformationByHandle(handle_of(fd), FileBasicInfo, &info, sizeof info)
               ? 0
               : fail_with_last_error();
  }

  // The read-only attribute, which the profile functions refuse to write through, as we do.
  int check_writable(int folder, const fs::path& name) override {
    const DWORD attributes = ::GetFileAttributesW((folder_path(folder) / name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      const DWORD error = ::GetLastError();
      return error == ERROR_FILE_NOT_FOUND ? 0 : fail_with(error);
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) == 0) return 0;
    errno = EACCES;
    return -1;
  }

  // A new file belongs to its creator, who is the user.
  int copy_owner(int, const struct stat&) override { return 0; }

  // A folder has nothing to flush: the replacement was written through.
  int flush(int fd) override {
    if (is_folder(fd)) return 0;
    return ::FlushFileBuffers(handle_of(fd)) ? 0 : fail_with_last_error();
  }

  int close(int fd) override {
    release_lock(fd);
    return ::_close(fd);
  }

  int lock(int folder) override {
    const HANDLE file =
        ::CreateFileW((folder_path(folder) / lock_file).c_str(), GENERIC_READ | GENERIC_WRITE,
                      share_all, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return fail_with_last_error();
    OVERLAPPED whole{};
    if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
      const DWORD error = ::GetLastError();
      ::CloseHandle(file);
      return fail_with(error);
    }
    const std::lock_guard guard(mutex_);
    folders_[folder].lock = file;
    return 0;
  }

  int replace(int folder, const fs::path& from, const fs::path& to) override {
    const fs::path source = folder_path(folder) / from;
    const fs::path target = folder_path(folder) / to;
    for (int attempt = 1;; ++attempt) {
      if (::MoveFileExW(source.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return 0;
      }
      const DWORD error = ::GetLastError();
      if (!busy(error) || attempt == replace_attempts) return fail_with(error);
      ::Sleep(replace_pause_ms);
    }
  }

  int remove(int folder, const fs::path& name) override {
    return ::DeleteFileW((folder_path(folder) / name).c_str()) ? 0 : fail_with_last_error();
  }

  int make_folder(const fs::path& path) override {
    return ::CreateDirectoryW(path.c_str(), nullptr) ? 0 : fail_with_last_error();
  }

 private:
  struct Folder {
    fs::path path;
    HANDLE lock;
  };

  fs::path folder_path(int fd) {
    const std::lock_guard guard(mutex_);
    const auto found = folders_.find(fd);
    return found != folders_.end() ? found->second.path : fs::path();
  }

  bool is_folder(int fd) {
    const std::lock_guard guard(mutex_);
    return folders_.contains(fd);
  }

  void release_lock(int fd) {
    const std::lock_guard guard(mutex_);
    const auto found = folders_.find(fd);
    if (found == folders_.end()) return;
    if (found->second.lock != INVALID_HANDLE_VALUE) ::CloseHandle(found->second.lock);
    folders_.erase(found);
  }

  std::mutex mutex_;
  std::map<int, Folder> folders_;
};

}  // namespace

FileSystem& system_file_system() {
  static WindowsFileSystem instance;
  return instance;
}

std::filesystem::path folder_lock_file_name() { return lock_file; }

std::filesystem::path running_program() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

void mark_program_running() {
  // Never closed: the system lets go of it when the process ends, however it ends.
  ::CreateMutexW(nullptr, FALSE, L"Local\\sorahemi-running");
}

// The user's profile folder.
std::filesystem::path home_folder() {
  const wchar_t* profile = ::_wgetenv(L"USERPROFILE");
  return profile != nullptr ? profile : L"C:\\";
}

}  // namespace sorahemi::schedule
