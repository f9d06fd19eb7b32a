#!/usr/bin/env bash
# The real program in a real X server with a window manager, driven as a user drives it.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../support/check.sh"
source "$here/desktop.sh"
work="$(mktemp -d)"
trap 'kill "${program:-}" 2>/dev/null; desktop_stop; rm -rf "$work"' EXIT
# A copy of its own, so that its schedule file is $work/sorahemi.ini.
cp "$1" "$work/sorahemi"
ini="$work/sorahemi.ini"

desktop_start || exit 1

# Start and close: status 0, nothing written.
"$work/sorahemi" &
program=$!
main="$(desktop_window ソラヘミ)"
check "the main window appears" shown "$([ -n "$main" ] && echo shown || echo hidden)"
wmctrl -i -c "$main"
desktop_wait_exit "$program"
check "closing the main window ends the program with status 0" 0 "$exit_status"
check "starting and closing writes nothing" "" "$(ls "$work" | grep -v '^sorahemi$')"

# An outing for today through the dialog: the reminder, typing, 適用, Cancel.
"$work/sorahemi" &
program=$!
main="$(desktop_window ソラヘミ)"
desktop_keys "$main" Tab Tab space  # from the date picker to 外出予定入力
reminder="$(desktop_window ソラヘミ "$main")"
check "the reminder comes over the main window" "shown shown" "$([ -n "$reminder" ] && echo shown) $(desktop_on_screen ソラヘミ)"
check "the dialog waits for the reminder" hidden "$(desktop_on_screen 外出予定入力)"
desktop_keys "$reminder" Return
dialog="$(desktop_window 外出予定入力)"
check "the dialog opens once the reminder is answered" shown "$(desktop_on_screen 外出予定入力)"
desktop_paste "$dialog" 京都
desktop_keys "$dialog" Tab Tab Tab Tab Tab space Escape  # 適用, then Cancel
desktop_window ソラヘミ >/dev/null
check "leaving the dialog shows the main window again" "hidden" "$(desktop_on_screen 外出予定入力)"
today="$(date +%Y%m%d)"
check "the outing is in the file in code page 932 with CR LF" \
  "$(printf '[Schedule]\r\n%sDE=\x8b\x9e\x93\x73\r\n%sDI=\x8e\x71\x81\x69\x96\x6b\x81\x6a\r\n' "$today" "$today" | od -An -tx1)" \
  "$(od -An -tx1 "$ini" 2>/dev/null)"
wmctrl -i -c "$(desktop_window ソラヘミ)"
desktop_wait_exit "$program"
check "the program ends with status 0" 0 "$exit_status"

# A window the reminder blocks refuses a close request, and activating it brings the reminder
# back from minimised. A click in the picker's year selects the year, and digits replace it.
hidden() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN && echo hidden || echo shown; }
wait_for() { for _ in $(seq 100); do [ "$("${@:2}")" == "$1" ] && return 0; sleep 0.1; done; return 1; }
LC_ALL=ja_JP.UTF-8 "$work/sorahemi" 2>/dev/null &  # a Japanese desktop's 2026/12/13
program=$!
main="$(desktop_window ソラヘミ)"
desktop_focus "$main"
menu_bar=$(($(xwininfo -id "$main" | awk '/Height:/ { print $2 }') - 288))
xdotool mousemove --window "$main" 116 $((menu_bar + 266)) click 1  # the picker's year
xdotool mousemove 1000 700 key 2 0 3 0
desktop_keys "$main" Tab Tab space
reminder="$(desktop_window ソラヘミ "$main")"
wmctrl -i -c "$main"
xdotool windowminimize "$reminder"
wait_for hidden hidden "$reminder"
check "the reminder can be minimised" hidden "$(hidden "$reminder")"
wmctrl -i -a "$main"
wait_for shown hidden "$reminder"
check "activating the main window brings the reminder back" shown "$(hidden "$reminder")"
check "the main window refused the close request" "$main" "$(desktop_windows ソラヘミ | grep -x "$main")"
desktop_keys "$reminder" Return
dialog="$(desktop_window 外出予定入力)"
desktop_paste "$dialog" 京都
desktop_keys "$dialog" Tab Tab Tab Tab Tab space Escape
desktop_window ソラヘミ >/dev/null
check "the year typed over the clicked one is the outing's" "2030$(date +%m%d)DE=" \
  "$(grep -a -o "2030$(date +%m%d)DE=" "$ini")"
wmctrl -i -c "$(desktop_window ソラヘミ)"
desktop_wait_exit "$program"
check "and the program ends with status 0" 0 "$exit_status"

# The help item: a request for help/help.pdf in the current folder, through a stand-in for the
# desktop's opener that records what it is asked; a missing document gets no message of ours.
mkdir -p "$work/shims" "$work/elsewhere"
cat >"$work/shims/xdg-open" <<SHIM
#!/bin/sh
printf '%s\n' "\$*" >>"$work/requests"
exit 2
SHIM
chmod +x "$work/shims/xdg-open"
(cd "$work/elsewhere" && PATH="$work/shims:$PATH" exec "$work/sorahemi") &
program=$!
main="$(desktop_window ソラヘミ)"
desktop_keys "$main" alt+h h
desktop_wait_file "$work/requests" 50
check "the help item requests help/help.pdf from the current folder" \
  "file://$work/elsewhere/help/help.pdf" "$(cat "$work/requests" 2>/dev/null)"
sleep 1
check "a missing document brings no message of the program's" "$main" "$(desktop_windows ソラヘミ)"
wmctrl -i -c "$main"
desktop_wait_exit "$program"

finish e2e
