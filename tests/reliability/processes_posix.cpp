// The test's programs on POSIX systems: posix_spawn, waitpid and SIGKILL.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "processes.h"

// The spawned program inherits the test's environment through this.
extern char** environ;

namespace sorahemi::reliability {
namespace {

// An exit gives its status and a signal gives its number negated, so SIGKILL reads as -9.
int status_of(int wait_status) {
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -WTERMSIG(wait_status);
}

}  // namespace

// argv points into the strings of arguments, which outlive the posix_spawn call that copies them.
Process::Process(const std::vector<std::string>& arguments, bool piped_output) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard error goes to /dev/null, as the header promises.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  int pipe_ends[2] = {-1, -1};
  // O_CLOEXEC keeps the test's copies of the pipe out of the child; the dup2 action still gives
  // the child the write end as its output. If pipe2 fails, the child writes to the test's own
  // output and output_ stays -1.
  if (piped_output && pipe2(pipe_ends, O_CLOEXEC) == 0) {
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  }
  pid_t pid = -1;
  // A program that cannot start counts as one that failed, and is never waited for.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) status_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The test closes its copy of the write end so that read sees end of file once the child exits.
  if (pipe_ends[1] >= 0) close(pipe_ends[1]);
  process_ = pid;
  output_ = pipe_ends[0];
}

// A child still running when its Process goes away is killed and reaped, so none outlives the
// test.
Process::~Process() {
  if (!status_) {
    kill();
    wait();
  }
  if (output_ >= 0) close(static_cast<int>(output_));
}

// Blocks until the child ends. The status is cached, so later calls return it without calling
// waitpid again.
int Process::wait() {
  if (!status_) {
    int wait_status = 0;
    waitpid(static_cast<pid_t>(process_), &wait_status, 0);
    status_ = status_of(wait_status);
  }
  return *status_;
}

// Polls every millisecond with WNOHANG, where waitpid returns 0 while the child runs; any other
// return ends the loop with a status.
std::optional<int> Process::wait_for(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!status_) {
    int wait_status = 0;
    if (waitpid(static_cast<pid_t>(process_), &wait_status, WNOHANG) != 0) {
      status_ = status_of(wait_status);
    } else if (std::chrono::steady_clock::now() >= deadline) {
      return std::nullopt;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  return status_;
}

void Process::kill() {
  // Only a child not yet reaped is signalled.
  if (!status_) ::kill(static_cast<pid_t>(process_), SIGKILL);
}

// Blocks until a byte arrives; the end of the pipe or an error gives nullopt.
std::optional<char> Process::read_byte() {
  char byte = 0;
  if (output_ < 0 || read(static_cast<int>(output_), &byte, 1) != 1) return std::nullopt;
  return byte;
}

}  // namespace sorahemi::reliability
