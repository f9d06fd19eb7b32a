# Sourced by the end-to-end tests: a real X server (Xvfb) with a window manager (openbox), and
# helpers to find and close windows as a user would.
# Starts Xvfb with a screen of the given size on a free display, and makes it the DISPLAY.
desktop_xvfb_start() {
  local fifo
  fifo="$(mktemp -u)"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  desktop_xvfb=$!
  read -r display <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$display"
}

desktop_start() {
  desktop_xvfb_start 1024x768x24
  export QT_QPA_PLATFORM=xcb
  openbox >/dev/null 2>&1 &
  desktop_wm=$!
  # Ready once the window manager has claimed the screen.
  for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "no window manager came up" >&2
  return 1
}

desktop_stop() {
  kill "$desktop_wm" "$desktop_xvfb" 2>/dev/null
  wait "$desktop_wm" "$desktop_xvfb" 2>/dev/null
}

# The ids of the windows on screen with this exact title, read from _NET_WM_NAME (UTF-8), which
# does not depend on the program's locale.
desktop_windows() {
  wmctrl -l | awk -v title="$1" '{ id = $1; $1 = $2 = $3 = ""; sub(/^ +/, "") } $0 == title { print id }'
}

# Whether a window with this exact title is on screen: shown or hidden.
desktop_on_screen() { [ -n "$(desktop_windows "$1")" ] && echo shown || echo hidden; }

# Waits up to ten seconds for the command to succeed: 0 once it does, 1 when it never did.
desktop_wait_for() {
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# The id of a window with this title other than the ones given, waiting up to ten seconds.
desktop_window() {
  local title="$1" id
  shift
  for _ in $(seq 100); do
    for id in $(desktop_windows "$title"); do
      [[ " $* " == *" $id "* ]] || { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# Gives a window the focus, and a moment to take it, as a user's eyes do.
desktop_focus() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1
  sleep 0.5
}

# Presses keys in a window.
desktop_keys() {
  desktop_focus "$1"
  shift
  xdotool key --delay 50 "$@"
}

# Puts text into the focused field of a window through the clipboard, as a paste: typed through
# xdotool, each character would go onto a spare key for a moment, and a loaded machine can lose
# some of them.
desktop_paste() {
  printf '%s' "$2" | xclip -selection clipboard
  desktop_keys "$1" ctrl+v
}

# Waits up to ten seconds for a child process to end; its exit status goes to $exit_status.
desktop_wait_exit() {
  exit_status="still running"
  for _ in $(seq 100); do
    if ! kill -0 "$1" 2>/dev/null; then
      wait "$1"
      exit_status=$?
      return 0
    fi
    sleep 0.1
  done
}

# Waits up to ten seconds (or the given number of tries, ten a second) for a file to have content.
desktop_wait_file() {  # file [tries]
  for _ in $(seq "${2:-100}"); do [ -s "$1" ] && return 0; sleep 0.1; done
  return 1
}

# A day of this month other than today, as two digits, for typing over today's.
desktop_other_day() { [ "$(date +%d)" == 28 ] && echo 27 || echo 28; }
