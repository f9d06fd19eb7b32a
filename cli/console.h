#pragma once

#include <string>
#include <vector>

// The command line and the console as the running system has them; one file for each system.
namespace sorahemi::cli {

// The program's arguments in UTF-8, whatever the console's code page.
std::vector<std::string> utf8_arguments(int argc, char** argv);

// Standard output and error take UTF-8 bytes as they are: no line-end translation, and a
// console shows them as UTF-8.
void use_utf8_output();

}  // namespace sorahemi::cli
