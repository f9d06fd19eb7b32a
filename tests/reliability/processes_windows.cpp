// The test's programs on Windows: CreateProcessW, WaitForSingleObject and TerminateProcess.
#include <windows.h>

#include <string>

#include "processes.h"

namespace sorahemi::reliability {
namespace {

// The first call measures the UTF-16 length and the second fills a string of exactly that size.
std::wstring wide(const std::string& utf8) {
  const int size =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
  return text;
}

// One argument as the C runtime's parser reads it back: quoted, with the backslashes before a
// quote doubled.
std::wstring quoted(const std::wstring& argument) {
  // Backslashes are held back until the next character is known. Before a quote they are doubled
  // and one more escapes the quote, so a\"b becomes "a\\\"b"; elsewhere they pass unchanged.
  std::wstring text = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    text.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    text += c;
  }
  text.append(backslashes * 2, L'\\');
  return text += L'"';
}

// The header keeps handles as std::intptr_t, so that header can leave out windows.h.
HANDLE as_handle(std::intptr_t value) { return reinterpret_cast<HANDLE>(value); }

// For a process ended by kill, this is the code passed to TerminateProcess, read back as a signed
// -9.
int status_of(HANDLE process) {
  DWORD code = 0;
  ::GetExitCodeProcess(process, &code);
  return static_cast<int>(code);
}

}  // namespace

// Each argument is converted to UTF-16, quoted and separated from the next by one space, giving
// the single command line CreateProcessW takes.
Process::Process(const std::vector<std::string>& arguments, bool piped_output) {
  std::wstring command_line;
  for (const std::string& argument : arguments) {
    if (!command_line.empty()) command_line += L' ';
    command_line += quoted(wide(argument));
  }
  // Inheritable handles let the child receive NUL and the pipe's write end as its standard
  // handles.
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  // NUL takes the child's error output and also its standard output when no pipe was asked for or
  // CreatePipe fails.
  const HANDLE nowhere = ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       &inherited, OPEN_EXISTING, 0, nullptr);
  HANDLE read_end = nullptr;
  HANDLE write_end = nowhere;
  // Only the write end is the child's; the read end is made non-inheritable so the child does not
  // keep the pipe open.
  if (piped_output && ::CreatePipe(&read_end, &write_end, &inherited, 0)) {
    ::SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = write_end;
  startup.hStdError = nowhere;
  PROCESS_INFORMATION started{};
  // TRUE for inheriting handles is needed for the standard handles in startup to reach the child.
  // On failure status_ is set and process_ stays -1, so no wait or kill touches a handle.
  if (::CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &started)) {
    ::CloseHandle(started.hThread);
    process_ = reinterpret_cast<std::intptr_t>(started.hProcess);
  } else {
    status_ = -1;
  }
  // The test closes its copy of the write end so that ReadFile reports the end once the child
  // exits.
  if (write_end != nowhere) ::CloseHandle(write_end);
  ::CloseHandle(nowhere);
  if (read_end != nullptr) output_ = reinterpret_cast<std::intptr_t>(read_end);
}

// A child still running is terminated and waited for before its handles are closed.
Process::~Process() {
  if (!status_) {
    kill();
    wait();
  }
  if (process_ != -1) ::CloseHandle(as_handle(process_));
  if (output_ != -1) ::CloseHandle(as_handle(output_));
}

// The status is cached, so later calls do not wait again.
int Process::wait() {
  if (!status_) {
    ::WaitForSingleObject(as_handle(process_), INFINITE);
    status_ = status_of(as_handle(process_));
  }
  return *status_;
}

// A single wait of up to the limit; a timeout or failure gives nullopt and leaves status_ unset.
std::optional<int> Process::wait_for(std::chrono::milliseconds limit) {
  if (!status_) {
    if (::WaitForSingleObject(as_handle(process_), static_cast<DWORD>(limit.count())) !=
        WAIT_OBJECT_0) {
      return std::nullopt;
    }
    status_ = status_of(as_handle(process_));
  }
  return status_;
}

// A process ended by TerminateProcess reports the code it was given: -9, as a SIGKILL reads.
void Process::kill() {
  // Only a process without a known status is terminated.
  if (!status_) ::TerminateProcess(as_handle(process_), static_cast<UINT>(-9));
}

// Blocks until a byte arrives; a broken pipe or zero bytes read gives nullopt.
std::optional<char> Process::read_byte() {
  char byte = 0;
  DWORD count = 0;
  if (output_ == -1 || !::ReadFile(as_handle(output_), &byte, 1, &count, nullptr) || count != 1) {
    return std::nullopt;
  }
  return byte;
}

}  // namespace sorahemi::reliability
