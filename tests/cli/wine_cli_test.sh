#!/usr/bin/env bash
# sorahemi-cli.exe under Wine prints what the Linux sorahemi-cli prints, byte for byte (line ends
# included: both write LF), and writes the same schedule file from Japanese arguments.
#   wine_cli_test.sh LINUX-CLI WINDOWS-CLI
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/check.sh"
# Wine reads the command line's bytes, and writes file names, in the locale's encoding.
export LC_ALL=C.UTF-8
linux="$1"
windows="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
in_windows() { wine winepath -w "$1" 2>/dev/null; }

# Both programs' output for the same arguments, compared by checksum and size; empty output counts
# as a difference.
same_output() {
  local name="$1" schedule="$2"
  shift 2
  "$linux" "$1" --schedule "$schedule" "${@:2}" >"$work/linux.out"
  wine "$windows" "$1" --schedule "$(in_windows "$schedule")" "${@:2}" >"$work/windows.out"
  [ -s "$work/linux.out" ] || echo "the Linux program printed nothing" >"$work/linux.out"
  check "$name" "$(cksum <"$work/linux.out")" "$(cksum <"$work/windows.out")"
}

# Entries written by each program from the same Japanese arguments, then read by both.
entries=(
  "2004-05-03 京都 卯（東）"
  "2019-04-30 実家 子（北）"
  "2019-05-01 令和の初日 巽（南東）"
)
for entry in "${entries[@]}"; do
  read -r date destination direction <<<"$entry"
  "$linux" apply --schedule "$work/linux.ini" "$date" "$destination" "$direction" >/dev/null
  wine "$windows" apply --schedule "$(in_windows "$work/windows.ini")" "$date" "$destination" \
    "$direction" >/dev/null
done
check "apply from Japanese arguments writes the same bytes" \
  "$(od -An -tx1 "$work/linux.ini")" "$(od -An -tx1 "$work/windows.ini" 2>/dev/null)"

same_output "the TSV range 1868-2100" "$work/linux.ini" page --tsv --from 1868-01-01 --to 2100-12-31
same_output "readable pages of a schedule with entries" "$work/linux.ini" \
  page 2004-05-03 2019-04-30 2019-05-01 2019-05-02
same_output "TSV pages of a schedule with entries" "$work/linux.ini" \
  page --tsv 2004-05-03 2019-04-30 2019-05-01

# A diary made read-only (attrib +r) is refused before anything is written, as the profile
# functions refuse it: no lock file, no temporary file, the diary as it was.
mkdir "$work/readonly"
readonly_ini="$work/readonly/sorahemi.ini"
printf '[Schedule]\r\n' >"$readonly_ini"
wine attrib +r "$(in_windows "$readonly_ini")" >/dev/null 2>&1
message="$(wine "$windows" apply --schedule "$(in_windows "$readonly_ini")" 2004-05-03 京都 2>&1 >/dev/null)"
status=$?
check "a read-only diary is refused with status 1 and its message" \
  "1 $(in_windows "$readonly_ini") は読み取り専用のため書き込めません." "$status $message"
check "a read-only diary stays as it was, alone" \
  "$(printf '[Schedule]\r\n' | od -An -tx1) sorahemi.ini" \
  "$(od -An -tx1 "$readonly_ini") $(ls -A "$work/readonly")"

finish wine_cli
