// The daily page and the apply against their floors: reading the file twice; the least a
// read-modify-write of the file does; and, for reference, one durable replacement of a file of
// the same size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "schedule/daily_page.h"
#include "schedule/outing.h"
#include "tests/support/dates.h"

namespace {

namespace fs = std::filesystem;
using sorahemi::reckoning::Date;
namespace schedule = sorahemi::schedule;

Date nth_date(int serial) {
  return sorahemi::testing::days_after(sorahemi::reckoning::ymd(1970, 1, 1), serial);
}

// A schedule file of daily outings, in the folder the benchmark works in.
fs::path make_file(int entries) {
  const fs::path folder = fs::temp_directory_path() / ("sorahemi-bench-" + std::to_string(entries));
  fs::create_directories(folder);
  const fs::path path = folder / "sorahemi.ini";
  std::string text = "[Schedule]\r\n";
  for (int serial = 0; serial < entries; ++serial) {
    const auto keys = schedule::outing_keys(nth_date(serial));
    text += keys.destination + "=\x8b\x9e\x93\x73\r\n" + keys.direction +
            "=\x89\x4b\x81\x69\x93\x8c\x81\x6a\r\n";
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  return path;
}

const fs::path& small_file() {
  static const fs::path path = make_file(100);
  return path;
}
const fs::path& large_file() {
  static const fs::path path = make_file(20'000);
  return path;
}

std::string read_whole(const fs::path& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  std::string bytes(static_cast<std::size_t>(fs::file_size(path)), '\0');
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t count = read(fd, bytes.data() + filled, bytes.size() - filled);
    if (count <= 0) break;
    filled += static_cast<std::size_t>(count);
  }
  close(fd);
  return bytes;
}

// The pieces, one after the other, as the file's new contents.
void durable_replace(const fs::path& path, std::initializer_list<std::string_view> pieces) {
  const fs::path temporary = path.string() + ".bench";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  for (const std::string_view piece : pieces) {
    benchmark::DoNotOptimize(write(fd, piece.data(), piece.size()));
  }
  fsync(fd);
  close(fd);
  rename(temporary.c_str(), path.c_str());
  const int folder = open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  fsync(folder);
  close(folder);
}

// The page of the file's last date: the entry a reader reaches last.
void page(benchmark::State& state, const fs::path& path, int entries) {
  const Date date = nth_date(entries - 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(schedule::compose_daily_page(date, schedule::ScheduleFile(path)));
  }
}

void read_twice(benchmark::State& state, const fs::path& path) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(read_whole(path));
    benchmark::DoNotOptimize(read_whole(path));
  }
}

void BM_page_small(benchmark::State& state) { page(state, small_file(), 100); }
void BM_page_small_floor(benchmark::State& state) { read_twice(state, small_file()); }
void BM_page_large(benchmark::State& state) { page(state, large_file(), 20'000); }
void BM_page_large_floor(benchmark::State& state) { read_twice(state, large_file()); }

// A stripped-down apply of a new entry: the folder locked, the file read, the key looked for (it is
// not there), and the file durably replaced by its bytes and the entry's lines after them.
void read_modify_write(const fs::path& path, Date date) {
  const int folder = open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  flock(folder, LOCK_EX);
  const std::string bytes = read_whole(path);
  const auto keys = schedule::outing_keys(date);
  const std::string key = "\n" + keys.destination + "=";
  benchmark::DoNotOptimize(memmem(bytes.data(), bytes.size(), key.data(), key.size()));
  const std::string entry = keys.destination + "=\x8b\x9e\x93\x73\r\n" + keys.direction +
                            "=\x89\x4b\x81\x69\x93\x8c\x81\x6a\r\n";
  durable_replace(path, {bytes, entry});
  close(folder);
}

// A copy of the large file in a folder of its own, for a floor to lock and grow as the apply grows
// its file.
fs::path copy_of_large_file(const std::string& name) {
  const fs::path folder = large_file().parent_path() / name;
  fs::create_directories(folder);
  fs::copy_file(large_file(), folder / "sorahemi.ini", fs::copy_options::overwrite_existing);
  return folder / "sorahemi.ini";
}

// The apply and its two floors take turns, in rotating order, in every iteration of the three
// benchmarks, so that each meets the disk in the same state; each benchmark times its own part.
enum class Part { apply, read_modify_write, replace };

void apply_beside_floors(benchmark::State& state, Part timed) {
  using Clock = std::chrono::steady_clock;
  schedule::ScheduleFile file(large_file());
  const fs::path floor_path = copy_of_large_file("read-modify-write");
  const fs::path replaced_path = large_file().parent_path() / "replaced.ini";
  const std::string bytes = read_whole(large_file());
  static int serial = 100'000;
  const std::array<std::function<void()>, 3> parts = {
      [&] {
        schedule::apply_outing(file, nth_date(serial), {"京都", "卯（東）"});
      },
      [&] { read_modify_write(floor_path, nth_date(serial)); },
      [&] { durable_replace(replaced_path, {bytes}); },
  };
  std::size_t first = 0;
  for (auto _ : state) {
    std::array<Clock::duration, 3> times{};
    for (std::size_t turn = 0; turn < parts.size(); ++turn) {
      const std::size_t part = (first + turn) % parts.size();
      const auto start = Clock::now();
      parts[part]();
      times[part] = Clock::now() - start;
    }
    ++serial;
    first = (first + 1) % parts.size();
    const auto seconds = std::chrono::duration<double>(times[static_cast<std::size_t>(timed)]);
    state.SetIterationTime(seconds.count());
  }
}

void BM_apply(benchmark::State& state) { apply_beside_floors(state, Part::apply); }
void BM_apply_floor(benchmark::State& state) {
  apply_beside_floors(state, Part::read_modify_write);
}
void BM_apply_replace(benchmark::State& state) { apply_beside_floors(state, Part::replace); }

BENCHMARK(BM_page_small);
BENCHMARK(BM_page_small_floor);
BENCHMARK(BM_page_large);
BENCHMARK(BM_page_large_floor);
BENCHMARK(BM_apply)->UseManualTime()->Iterations(10);
BENCHMARK(BM_apply_floor)->UseManualTime()->Iterations(10);
BENCHMARK(BM_apply_replace)->UseManualTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
