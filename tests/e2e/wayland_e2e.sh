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
compositor="${2:-weston}"
rounds="${3:-20}"
# Where Qt draws the title bar (weston, mutter), its frame is three pixels at the sides and the
# bottom and thirty at the top, around the main window's 365 x 288 and its menu bar; where KWin
# draws it, the box of the window's colour is the window alone, and the title bar is above it.
# Title bar buttons, from that box's top right corner.
case "$compositor" in
  kwin)
    frame=(0 0)
    main_box=365x306
    dialog_box=245x133
    close_button=(18 -19)
    maximise_button=()  # none for a window of fixed size
    minimise_button=(48 18)  # the reminder's, from the top right of what it covers (Breeze)
    ;;
  *)
    frame=(3 30)
    main_box=371x339
    dialog_box=251x166
    close_button=(17 15)
    maximise_button=(40 15)
    minimise_button=(64 15)  # the same on every window: Qt draws it whatever the flags say
    ;;
esac
qt="$(dpkg-query -W -f '${Version}' libqt6gui6 2>/dev/null)"

# The program with its protocol trace, which shows the windows it opens where the screen may not
# (a box can come over a window of its own colour). libwayland writes object@id, from 1.23 on
# object#id. Arguments are further settings of its environment.
start_program() {
  env "$@" WAYLAND_DEBUG=1 "$work/sorahemi" 2>"$work/trace.log" &
  program=$!
}
trace_count() { grep -c "$1" "$work/trace.log"; }
# Waits up to ten seconds for the trace to hold more lines of the pattern than the count.
wait_trace_count_above() {  # pattern count
  for _ in $(seq 100); do [ "$(trace_count "$1")" -gt "$2" ] && return 0; sleep 0.1; done
  return 1
}
# The surface that has the keyboard, from the trace: the last one it entered, unless it left.
keyboard_surface() {
  grep -o 'wl_keyboard[@#][0-9]*\.[a-z]*([0-9]*, wl_surface[@#][0-9]*' "$work/trace.log" |
    tail -n 1 | sed -n 's/.*\.enter([0-9]*, wl_surface[@#]//p'
}
# Qt learns which of its windows the compositor has activated once the compositor answers the
# sync it sends for each change, and folds a change undone before that into none (the program
# would miss a click that comes then): waits up to ten seconds for the last sync's answer.
wait_activation_known() {
  local line callback
  for _ in $(seq 100); do
    read -r line callback < <(grep -n -o 'wl_display[@#]1\.sync(new id wl_callback[@#][0-9]*' \
      "$work/trace.log" | tail -n 1 | sed 's/:.*wl_callback[@#]/ /')
    [ -z "$line" ] && return 0
    tail -n +"$line" "$work/trace.log" | grep -q "wl_callback[@#]$callback\.done" && return 0
    sleep 0.1
  done
  return 1
}
# Waits up to ten seconds for the keyboard to be on a surface other than the given one (any
# surface, given none), and for the program to know it.
wait_keyboard_off() {
  local surface
  for _ in $(seq 100); do
    surface="$(keyboard_surface)"
    [ -n "$surface" ] && [ "$surface" != "$1" ] && { wait_activation_known; return; }
    sleep 0.1
  done
  return 1
}
window_opened='xdg_surface[@#][0-9]*\.get_toplevel'
button_released='wl_pointer[@#][0-9]*\.button([0-9]*, [0-9]*, 272, 0)'
# A click the compositor hands the program has ended once the button's release is in the trace;
# a blocked window it gave the keyboard to has shown the box anew once the keyboard is off it.
wait_click_handled() {  # the count of releases before the click, the blocked window's surface
  wait_trace_count_above "$button_released" "$1" && wait_keyboard_off "$2"
}

pointer_entered='wl_pointer[@#][0-9]*\.enter([0-9]*, wl_surface[@#]'
# Moves the pointer to a point of the screen over a surface of the program, then does what further
# xdotool commands say, and prints where on the surface the pointer entered it, X Y, once the
# compositor has told the program (up to ten seconds).
pointer_into() {  # surface x y [xdotool commands]
  local entered="$pointer_entered$1, " count
  count="$(trace_count "$entered")"
  xdotool mousemove "$2" "$3" "${@:4}"
  wait_trace_count_above "$entered" "$count" &&
    grep -o "${entered}[0-9.]*, [0-9.]*" "$work/trace.log" | tail -n 1 |
    sed -E 's/.* ([0-9]+)(\.[0-9]*)?, ([0-9]+)(\.[0-9]*)?$/\1 \3/'
}
# Where Qt draws the title bar, the box of a window of the program, WxH+X+Y: its surface is the
# whole window, its size the one the program gives, and the pointer put on a point of it enters
# the surface at a place the trace gives.
surface_box() {  # surface x y
  local xdg size entered
  xdg="$(grep -o "get_xdg_surface(new id xdg_surface[@#][0-9]*, wl_surface[@#]$1)" \
    "$work/trace.log" | tail -n 1 | grep -o 'xdg_surface[@#][0-9]*')"
  size="$(grep -o "$xdg\.set_window_geometry(0, 0, [0-9]*, [0-9]*" "$work/trace.log" |
    tail -n 1 | sed 's/.*(0, 0, \([0-9]*\), \([0-9]*\)/\1x\2/')"
  entered="$(pointer_into "$1" "$2" "$3")" || return 1
  wayland_rest_pointer
  echo "$size+$(($2 - ${entered% *}))+$(($3 - ${entered#* }))"
}
# Where Qt draws the title bar, the box of the window that has the keyboard and came over the main
# window's saved screen. Found on a piece of it outside the main window; where there is none it
# lies over the main window, and is found on the first piece that differs below that window's
# title bar, which greys: its own title bar comes above the main window's focused button, the one
# other thing that changes as the main window loses the keyboard.
keyboard_window_box() {
  local x y
  read -r x y < <(wayland_changed_point "$work/main.png" "$main")
  [ -n "$x" ] ||
    read -r x y < <(wayland_changed_point "$work/main.png" "${main_box%%x*}x${frame[1]}+${main#*+}")
  [ -n "$x" ] && surface_box "$(keyboard_surface)" "$x" "$y"
}
# weston puts a window it maps at a place of chance, where the reminder can cover the main
# window's buttons: the user drags it by its title bar to below the main window, or above it
# where there is no room below.
drag_off_main() {  # the reminder's box
  local w h x y main_height main_x main_y to_y moves move_asked='xdg_toplevel[@#][0-9]*\.move('
  IFS='x+' read -r w h x y <<<"$1"
  IFS='x+' read -r _ main_height main_x main_y <<<"$main"
  to_y=$((main_y + main_height + 10))
  [ $((to_y + h)) -le 768 ] || to_y=$((main_y - h - 10))
  moves="$(trace_count "$move_asked")"
  xdotool mousemove $((x + w / 2)) $((y + 15)) mousedown 1
  wait_trace_count_above "$move_asked" "$moves" &&
    pointer_into "$(keyboard_surface)" $((main_x + w / 2)) $((to_y + 15)) mouseup 1 >/dev/null
}

wayland_start "$compositor" || exit 1

# The maximise button: the program keeps running and the window its size and place. The
# protocol log shows the maximise was asked for and taken back.
start_program
main="$(wayland_wait_box "$main_box")"
check "the main window appears at its size" "$main_box" "${main%%+*}"
if [ "${#maximise_button[@]}" -gt 0 ]; then
  # As with the close button, a click the moment the window is first on screen can go unseen.
  for _ in $(seq 5); do
    wayland_click_from_top_right "$main" "${maximise_button[@]}"
    for _ in $(seq 20); do grep -q '\.unset_maximized' "$work/trace.log" && break 2; sleep 0.1; done
  done
  check "the maximise button asks to maximise, and the program asks back" "1 1" \
    "$(grep -c '\.set_maximized' "$work/trace.log") $(grep -c '\.unset_maximized' "$work/trace.log")"
  check "after it the window has its size and place" "$main" "$(wayland_wait_box "$main_box")"
  check "and the program runs" running "$(kill -0 "$program" 2>/dev/null && echo running)"
fi
# The picker's calendar is anchored to the whole field (97 x 20), so that a compositor that flips
# it for want of room puts it above the field, not over it; Qt reads the anchor from 6.7 on.
wayland_keys F4
wait_trace_count_above set_anchor_rect 0
if dpkg --compare-versions "$qt" ge 6.7; then
  check "the calendar is anchored to the picker's field" "97, 20)" \
    "$(grep -o 'set_anchor_rect([^)]*)' "$work/trace.log" | tail -n 1 | grep -o '[0-9]*, [0-9]*)$')"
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
opened="$(trace_count "$window_opened")"
wayland_keys Tab Tab space  # from the date picker to 外出予定入力
wait_trace_count_above "$window_opened" "$opened"
check "the reminder comes" 0 $?
wayland_box_holds "$(wayland_windows_box)" "$main"
check "while the main window stays on screen" 0 $?
wayland_keys Return
dialog="$(wayland_wait_box "$dialog_box")"
check "the dialog comes alone once the reminder is answered" "$dialog_box" "${dialog%%+*}"
wayland_keys k y o t o Tab Tab Tab Tab Tab space  # the destination, then 適用
desktop_wait_file "$work/sorahemi.ini"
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

# A click in the picker's day selects the day, and digits replace it (on a Japanese desktop, the
# field reads 2026/12/13, the year selected); the main window refuses a close request while the
# reminder blocks it; and the reminder cannot be lost: minimised, it comes back with the keyboard
# as the main window is given it (KWin 5.27, mutter 43, weston on a click), goes and comes with
# the main window (KWin 6), or stays (mutter 48).
day="$(desktop_other_day)"
start_program LC_ALL=ja_JP.UTF-8
main="$(wayland_wait_box "$main_box")"
main_surface="$(wait_keyboard_off "" && keyboard_surface)"
wayland_save_screen "$work/main.png"
for _ in $(seq 5); do  # a click the moment the window is on screen can go unseen
  wayland_click_from_top_left "$main" $((frame[0] + 163)) $((frame[1] + 18 + 266))
  wayland_wait_change "$work/main.png" more 20 10 && break
done
wayland_keys "${day:0:1}" "${day:1:1}" Tab Tab
wayland_save_screen "$work/main.png"
opened="$(trace_count "$window_opened")"
wayland_keys space
wait_trace_count_above "$window_opened" "$opened" && wait_keyboard_off "$main_surface"
check "the reminder comes with the keyboard" 0 $?
# KWin 6 and mutter 48 are told the reminder is modal (Qt does so from 6.8 on), which changes what
# they do with the main window and with a minimised reminder.
modal_told=no
grep -q 'xdg_dialog_v1[@#][0-9]*\.set_modal' "$work/trace.log" && modal_told=yes
mutter_keeps_box=no
[ "$compositor" == mutter ] && [ "$modal_told" == yes ] && mutter_keeps_box=yes
if [ "$compositor" == weston ]; then
  drag_off_main "$(keyboard_window_box)"
  check "the reminder can be dragged off the main window" 0 $?
fi
released="$(trace_count "$button_released")"
wayland_click_from_top_right "$main" "${close_button[@]}"
# KWin's button asks the program to close the window; Qt's own title bar closes it in the program;
# mutter, told the reminder is modal, keeps the click from the main window.
if [ "$compositor" == kwin ]; then
  wait_trace_count_above 'xdg_toplevel[@#][0-9]*\.close' 0 && wait_keyboard_off "$main_surface"
elif [ "$mutter_keeps_box" == yes ]; then
  true  # nothing reaches the program; the pointer put on the reminder below comes after the click
else
  wait_click_handled "$released" "$main_surface"
fi
handled=$?
if [ "$compositor" == kwin ]; then
  wayland_wait_change "$work/main.png" more "$box_pixels"
  reminder="$(wayland_changed_box "$work/main.png")"
else
  reminder="$(keyboard_window_box)"
fi
check "the main window refuses a close request while the reminder is up, which keeps the keyboard" \
  "running 0 0" "$(kill -0 "$program" 2>/dev/null && echo running) $handled $(
    wayland_box_holds "$(wayland_windows_box)" "$main"; echo $?)"
reminder_surface="$(keyboard_surface)"
focus_left='wl_keyboard[@#][0-9]*\.leave'
moves="$(trace_count "$focus_left")"
minimise_asked='xdg_toplevel[@#][0-9]*\.set_minimized'
minimised="$(trace_count "$minimise_asked")"
wayland_click_from_top_right "$reminder" "${minimise_button[@]}"
if [ "$mutter_keeps_box" == yes ]; then
  # mutter is asked to minimise the reminder and leaves it where it is, with the keyboard.
  wait_trace_count_above "$minimise_asked" "$minimised"
  check "mutter does not minimise a modal box" "0 $reminder_surface" "$? $(keyboard_surface)"
else
  wait_trace_count_above "$focus_left" "$moves"
  check "the reminder's minimise button takes the keyboard from it" 0 $?
  if [ "$compositor" == weston ]; then
    # weston gives the keyboard to no window: the user clicks the main window's page.
    released="$(trace_count "$button_released")"
    wayland_click_from_top_left "$main" $((frame[0] + 20)) $((frame[1] + 60))
    wait_click_handled "$released" "$main_surface"
  elif [ "$modal_told" == yes ]; then
    # KWin 6 minimises the main window with the reminder, and its window switcher brings both
    # back, the keyboard on the reminder.
    wayland_wait_no_window
    check "KWin minimises the main window with it" 0 $?
    wayland_keys alt+Tab
    wait_keyboard_off "$main_surface"
  else
    # KWin 5.27 and mutter 43 give the keyboard to the main window.
    wait_keyboard_off "$main_surface"
  fi
  check "and the reminder comes back with it" "0 0" \
    "$? $(wayland_wait_change "$work/main.png" more "$box_pixels"; echo $?)"
fi
wayland_keys Return
dialog="$(wayland_wait_box "$dialog_box")"
check "Enter answers it" "$dialog_box" "${dialog%%+*}"
wayland_keys k y o t o Tab Tab Tab Tab Tab space Escape  # the destination, 適用, and back
main="$(wayland_wait_box "$main_box")"
check "the day typed over the clicked one is the outing's" "$(date +%Y%m)${day}DE=kyoto" \
  "$(grep -a -o "$(date +%Y%m)${day}DE=kyoto" "$work/sorahemi.ini")"
wayland_close "$main" "${close_button[@]}"
desktop_wait_exit "$program"
check "and the program ends with status 0" 0 "$exit_status"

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
