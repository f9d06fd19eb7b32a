// Holds the lock of a folder as an apply does, says so with one byte on its output, and waits to
// be killed: the holder the lock test kills.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "system.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  auto& system = sorahemi::schedule::system_file_system();
  const int folder = system.open_folder(std::filesystem::path(argv[1]));
  if (folder < 0 || system.lock(folder) != 0) return 1;
  std::fputs("x", stdout);
  std::fflush(stdout);
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}
