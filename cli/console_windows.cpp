// The command line and the console on Windows: the narrow argv is in the ANSI code page, which
// may not hold 京都, so the arguments come from the wide command line.
#include <windows.h>
// shellapi.h, for CommandLineToArgvW, needs windows.h first.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "console.h"

namespace sorahemi::cli {
namespace {

std::string utf8(const wchar_t* text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string converted(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, converted.data(), size, nullptr, nullptr);
  return converted;
}

}  // namespace

std::vector<std::string> utf8_arguments(int, char**) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(utf8(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

Utf8Output::Utf8Output() : console_code_page_(::GetConsoleOutputCP()) {
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
  ::SetConsoleOutputCP(CP_UTF8);
}

Utf8Output::~Utf8Output() {
  std::fflush(stdout);
  std::fflush(stderr);
  // No console (output redirected, or none attached) answers 0, which is no code page.
  if (console_code_page_ != 0) ::SetConsoleOutputCP(console_code_page_);
}

}  // namespace sorahemi::cli
