#pragma once

#include <string>
#include <vector>

// The command line and the console as the running system has them; one file for each system.
namespace sorahemi::cli {

// The program's arguments in UTF-8, whatever the console's code page.
std::vector<std::string> utf8_arguments(int argc, char** argv);

// While it lives, standard output and error take UTF-8 bytes as they are: no line-end
// translation, and a console shows them as UTF-8. Its end gives the console back the code page it
// had, which the shell and the programs run after this one go on using.
class Utf8Output {
 public:
  Utf8Output();
  ~Utf8Output();
  Utf8Output(const Utf8Output&) = delete;
  Utf8Output& operator=(const Utf8Output&) = delete;

 private:
  [[maybe_unused]] unsigned console_code_page_ = 0;  // where the system has one
};

}  // namespace sorahemi::cli
