#!/usr/bin/env bash
# A folder the user cannot write, and a diary they made read-only: the write fails with the
# message and nothing changes. As root, permission bits stop nothing, so the program runs as the
# unprivileged user nobody.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/check.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$1" "$work/sorahemi-cli"
mkdir -m 755 "$work/closed"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(runuser -u nobody --)
else
  chmod 555 "$work/closed"
fi
ini="$work/closed/sorahemi.ini"
message="$("${as_user[@]}" "$work/sorahemi-cli" apply --schedule "$ini" 2004-05-03 京都 2>&1)"
status=$?
check "status 1" 1 "$status"
check "the error box's message" "$ini に書き込めません." "$message"
check "no file appears" "" "$(ls -A "$work/closed")"
# A diary its owner made read-only, in a folder they can write: refused before anything is
# written, as the profile functions refuse it on Windows.
mkdir -m 755 "$work/open"
ini="$work/open/sorahemi.ini"
printf '[Schedule]\r\n' >"$ini"
chmod 444 "$ini"
[ "$(id -u)" -eq 0 ] && chown -R nobody "$work/open"
message="$("${as_user[@]}" "$work/sorahemi-cli" apply --schedule "$ini" 2004-05-03 京都 2>&1)"
status=$?
check "a read-only diary: status 1" 1 "$status"
check "a read-only diary: the message says so" "$ini は読み取り専用のため書き込めません." "$message"
check "a read-only diary stays as it was, alone" "$(printf '[Schedule]\r\n' | od -An -tx1) sorahemi.ini" \
  "$(od -An -tx1 "$ini") $(ls -A "$work/open")"

finish unprivileged
