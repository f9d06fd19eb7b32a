#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the suite, the Debian package and its
# tests, the same suite again under AddressSanitizer and UndefinedBehaviorSanitizer, a minute of
# fuzzing, and the Windows build's tests and installer under Wine (on Debian 12; the first run on a
# machine builds the Windows toolchain, about an hour).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$top/scripts/setup"
sorahemi_build "$top"
(cd "$top/build" && ctest --output-on-failure -j "$(nproc)")

package="$("$top/scripts/package" | grep -v -- -dbgsym_)"
bash "$top/tests/package/package_test.sh" "$package"

(cd "$top" && cmake --preset asan >/dev/null)
cmake --build "$top/build-asan" -j "$(nproc)"
(cd "$top/build-asan" &&
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS="suppressions=$top/tests/sanitizers/lsan.supp" \
    ctest --output-on-failure -j "$(nproc)")

"$top/scripts/fuzz" 60

"$top/scripts/windows" test
