#!/usr/bin/env bash
# The real program on a real Wayland compositor, driven as a user drives it: its windows, the
# title bar's buttons, the dialog's flow, the About box, and closing, many times over.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../support/check.sh"
source "$here/wayland.sh"
work="$(mktemp -d)"
trap 'kill -9 "${program:-}" 2>/dev/null; wayland_stop; rm -rf "$work"' EXIT
# A copy of its own, so that its schedule file is $work/sorahemi.ini.
cp "$1" "$work/sorahemi"
rounds="${2:-20}"
# Qt 6.4's title bar on weston, around the main window's 365 x 288 and its menu bar: three
# pixels at the sides and the bottom, thirty at the top.
main_box=371x339
dialog_box=251x166
# Title bar buttons, from the frame's top right corner.
close_button=(17 15)
maximise_button=(40 15)

start_program() {
  "$work/sorahemi" 2>>"$work/program.log" &
  program=$!
}


wayland_start || exit 1

# The maximise button: the program keeps running and the window its size and place. The
# protocol log shows the maximise was asked for and taken back.
WAYLAND_DEBUG=1 "$work/sorahemi" 2>"$work/wayland.log" &
program=$!
main="$(wayland_wait_box "$main_box")"
check "the main window appears at its size" "$main_box" "${main%%+*}"
# As with the close button, a click the moment the window is first on screen can go unseen.
for _ in $(seq 5); do
  wayland_click_from_top_right "$main" "${maximise_button[@]}"
  for _ in $(seq 20); do grep -q '\.unset_maximized' "$work/wayland.log" && break 2; sleep 0.1; done
done
check "the maximise button asks to maximise, and the program asks back" "1 1" \
  "$(grep -c '\.set_maximized' "$work/wayland.log") $(grep -c '\.unset_maximized' "$work/wayland.log")"
check "after it the window has its size and place" "$main" "$(wayland_wait_box "$main_box")"
check "and the program runs" running "$(kill -0 "$program" 2>/dev/null && echo running)"
# The picker's calendar is anchored to the whole field (97 x 20), so that a compositor that flips
# it for want of room puts it above the field, not over it; Qt reads the anchor from 6.7 on.
wayland_keys F4
for _ in $(seq 100); do grep -q 'set_anchor_rect' "$work/wayland.log" && break; sleep 0.1; done
qt="$(dpkg-query -W -f '${Version}' libqt6gui6 2>/dev/null)"
if dpkg --compare-versions "$qt" ge 6.7; then
  check "the calendar is anchored to the picker's field" "97, 20)" \
    "$(grep -o 'set_anchor_rect([^)]*)' "$work/wayland.log" | tail -n 1 | grep -o '[0-9]*, [0-9]*)$')"
fi
wayland_keys Escape
wayland_close "$main" "${close_button[@]}"
desktop_wait_exit "$program"  # in this shell, whose child the program is
check "it ends with status 0 from the close button" 0 "$exit_status"

# The dialog: the reminder over the main window, then the dialog alone, an outing applied, and
# Esc back. A box of a few hundred pixels comes or goes; the picker's cursor changes a few.
box_pixels=10000
start_program
main="$(wayland_wait_box "$main_box")"
wayland_save_screen "$work/main.png"
wayland_keys Tab Tab space  # from the date picker to 外出予定入力
wayland_wait_change "$work/main.png" more "$box_pixels"
check "the reminder comes" 0 $?
wayland_box_holds "$(wayland_windows_box)" "$main"
check "while the main window stays on screen" 0 $?
wayland_keys Return
dialog="$(wayland_wait_box "$dialog_box")"
check "the dialog comes alone once the reminder is answered" "$dialog_box" "${dialog%%+*}"
wayland_keys k y o t o Tab Tab Tab Tab Tab space  # the destination, then 適用
for _ in $(seq 100); do [ -s "$work/sorahemi.ini" ] && break; sleep 0.1; done
today="$(date +%Y%m%d)"
check "適用 stores the outing" \
  "$(printf '[Schedule]\r\n%sDE=kyoto\r\n%sDI=\x8e\x71\x81\x69\x96\x6b\x81\x6a\r\n' "$today" "$today" | od -An -tx1)" \
  "$(od -An -tx1 "$work/sorahemi.ini" 2>/dev/null)"
wayland_keys Escape
main="$(wayland_wait_box "$main_box")"
check "Esc brings the main window back" "$main_box" "${main%%+*}"

# The About box comes over the main window, and Enter closes it.
wayland_save_screen "$work/main.png"
wayland_keys alt+h a
wayland_wait_change "$work/main.png" more "$box_pixels"
check "the About box opens" 0 $?
wayland_keys Return
wayland_wait_change "$work/main.png" fewer 1000
check "Enter closes it" 0 $?
wayland_close "$main" "${close_button[@]}"
desktop_wait_exit "$program"
check "the program ends with status 0" 0 "$exit_status"

# Closing ends the program every time: Qt's Wayland teardown can hang one time in ten.
ended=0
outcome="ended every time"
for round in $(seq "$rounds"); do
  start_program
  main="$(wayland_wait_box "$main_box")" || { outcome="round $round: no window"; break; }
  wayland_close "$main" "${close_button[@]}"
  desktop_wait_exit "$program"
  [ "$exit_status" == 0 ] || { outcome="round $round: status $exit_status"; break; }
  ended=$((ended + 1))
done
check "closing ends the program with status 0, round after round" "ended every time" "$outcome"

finish wayland-e2e
