#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sorahemi::reliability {

// The real sorahemi-cli, the plain writer it is measured against, and the lock holder, as built.
inline std::string cli_path() { return SORAHEMI_CLI; }
inline std::string unlocked_apply_path() { return SORAHEMI_UNLOCKED_APPLY; }
inline std::string lock_holder_path() { return SORAHEMI_LOCK_HOLDER; }

// A program started by the test, its error output discarded; one file for each system
// (processes_posix.cpp, processes_windows.cpp).
class Process {
 public:
  // Its standard output comes to the test through a pipe when asked for.
  explicit Process(const std::vector<std::string>& arguments, bool piped_output = false);
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  // Its exit status; a negative number when it was killed.
  int wait();
  // The same, or nothing when it is still running after the time given.
  std::optional<int> wait_for(std::chrono::milliseconds limit);
  // Ends it at once, as a power cut would end it.
  void kill();
  // The next byte of its output; nothing at the output's end.
  std::optional<char> read_byte();

 private:
  std::intptr_t process_ = -1;
  std::intptr_t output_ = -1;
  std::optional<int> status_;
};

inline int run(const std::vector<std::string>& arguments) { return Process(arguments).wait(); }

}  // namespace sorahemi::reliability
