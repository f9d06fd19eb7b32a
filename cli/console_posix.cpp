// The command line and the console on POSIX systems: bytes pass as they are.
#include "console.h"

namespace sorahemi::cli {

std::vector<std::string> utf8_arguments(int argc, char** argv) { return {argv, argv + argc}; }

Utf8Output::Utf8Output() = default;
Utf8Output::~Utf8Output() = default;

}  // namespace sorahemi::cli
