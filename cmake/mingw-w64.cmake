# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the posix thread model, which the
# C++ threads and Qt need). SORAHEMI_WINDOWS_PREFIX is where scripts/windows installed Qt, ICU and
# GoogleTest for Windows; only it and the compiler's own folder are searched for libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)

set(SORAHEMI_WINDOWS_PREFIX "$ENV{SORAHEMI_WINDOWS_PREFIX}" CACHE PATH "Qt, ICU and GoogleTest for Windows")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SORAHEMI_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${triplet} ${SORAHEMI_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests and test discovery run the Windows programs under Wine; WINEPATH (set by scripts/windows)
# finds their DLLs.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
