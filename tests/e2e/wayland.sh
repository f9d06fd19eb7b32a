# Sourced by the Wayland end-to-end test: a Wayland session (weston with its X11 backend, KWin or
# mutter, each nested in Xvfb, which gives it a keyboard and a pointer), driven through xdotool on
# the compositor's window, and seen through screenshots, since a Wayland client's windows have no
# place a tool can ask for.

# The colour of Qt's windows and of its own title bars: what is not the background is a window.
wayland_window_colour='#EFEFEF'

source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

# Starts the compositor (weston, kwin or mutter) on a 1024 x 768 output, and makes it the session.
# Fails, saying why, where it cannot run here.
wayland_start() {
  wayland_compositor="$1"
  # How far a pixel's colour may change and still count as the same: KWin's title bars differ
  # from Qt's windows by a shade.
  wayland_fuzz=0
  desktop_xvfb_start 1100x850x24
  wayland_runtime="$(mktemp -d)"
  chmod 700 "$wayland_runtime"
  export XDG_RUNTIME_DIR="$wayland_runtime" WAYLAND_DISPLAY=wayland-e2e QT_QPA_PLATFORM=wayland
  "wayland_start_$wayland_compositor" && return 0
  echo "$wayland_compositor did not come up:" >&2
  cat "$wayland_runtime/compositor.log" >&2
  return 1
}

wayland_start_weston() {
  # No panel and no on-screen keyboard over the windows, a plain background, no screen saver.
  cat >"$wayland_runtime/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff404040
[input-method]
path=
INI
  weston --backend=x11-backend.so --width=1024 --height=768 --socket=wayland-e2e \
    --config="$wayland_runtime/weston.ini" >"$wayland_runtime/compositor.log" 2>&1 &
  wayland_compositor_pid=$!
  # Ready once the shell has painted its background and weston follows the pointer, which it
  # does not always do from the first moves on: its pointer is seen to move.
  for _ in $(seq 50); do
    if [ "$(wayland_pixel 512 384)" == "404040" ]; then
      xdotool mousemove 1090 840 mousemove 1000 600
      wayland_save_screen "$wayland_runtime/pointer.png"
      wayland_rest_pointer
      wayland_wait_change "$wayland_runtime/pointer.png" more 10 1 && return 0
    fi
    sleep 0.1
  done
  return 1
}

# KWin carries a file capability that a container refuses to grant; a plain copy runs without it.
wayland_start_kwin() {
  cp "$(command -v kwin_wayland)" "$wayland_runtime/kwin_wayland" || return 1
  dbus-run-session -- "$wayland_runtime/kwin_wayland" --x11-display "$DISPLAY" \
    --socket wayland-e2e --no-lockscreen --width 1024 --height 768 \
    >"$wayland_runtime/compositor.log" 2>&1 &
  wayland_compositor_pid=$!
  wayland_wait_output "KDE Wayland Compositor"
}

wayland_start_mutter() {
  # Its background's shades differ a little from one frame to the next.
  wayland_fuzz=3%
  MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 dbus-run-session -- mutter --nested --wayland --no-x11 \
    --wayland-display=wayland-e2e >"$wayland_runtime/compositor.log" 2>&1 &
  wayland_compositor_pid=$!
  wayland_wait_output mutter
}

# Waits for the compositor's socket and for its output, an X window of this name, on screen.
wayland_wait_output() {
  for _ in $(seq 100); do
    [ -S "$wayland_runtime/wayland-e2e" ] && xwininfo -root -children 2>/dev/null |
      grep -q "\"$1" && return 0
    kill -0 "$wayland_compositor_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

wayland_stop() {
  pkill -P "$wayland_compositor_pid" 2>/dev/null  # what dbus-run-session started
  kill "$wayland_compositor_pid" 2>/dev/null
  wait "$wayland_compositor_pid" 2>/dev/null
  kill "$desktop_xvfb" 2>/dev/null
  wait "$desktop_xvfb" 2>/dev/null
  rm -rf "$wayland_runtime"
}

wayland_screenshot() { import -window root "$wayland_runtime/screen.png" 2>/dev/null; }

# The colour of one pixel of the screen, as six hex digits.
wayland_pixel() {
  wayland_screenshot &&
    convert "$wayland_runtime/screen.png" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p'
}

# Keys go to the window under the pointer, so it rests inside weston's window, at its bottom right
# corner, where weston draws its pointer outside the screenshots but for its tip. The box around
# it there, where other compositors draw it too.
wayland_rest_pointer() { xdotool mousemove 1023 767; }
wayland_pointer_box=48x48+976+720

# The box around every window on screen: WxH+X+Y, or nothing. Weston's pointer, which now and
# then stays where it began, has a few pixels of the windows' colour: wearing every area of that
# colour down by two pixels takes them away, and the box is then widened by two again.
wayland_windows_box() {
  wayland_screenshot || return
  convert "$wayland_runtime/screen.png" -fill black +opaque "$wayland_window_colour" \
    -fill white -opaque "$wayland_window_colour" png:- 2>/dev/null | wayland_white_box
}

# The box around the white of a black and white image of the screen, read from standard input,
# once every area two pixels or less across is worn away.
wayland_white_box() {
  local box width height x y
  box="$(wayland_worn_white | convert - -format '%@' info: 2>/dev/null)"
  IFS='x+' read -r width height x y <<<"$box"
  [ "${width:-0}" -gt 0 ] && echo "$((width + 4))x$((height + 4))+$((x - 2))+$((y - 2))"
}

# A black and white image of the screen from standard input, its white worn down by two pixels.
wayland_worn_white() {
  convert - -crop 1024x768+0+0 +repage -morphology Erode Square:2 png:- 2>/dev/null
}

# Waits up to ten seconds for the box around the windows to be WxH (at any place), and prints
# it; nothing when it never was.
wayland_wait_box() {
  local box
  for _ in $(seq 50); do
    box="$(wayland_windows_box)"
    [[ "$box" == "$1+"* ]] && { echo "$box"; return 0; }
    sleep 0.2
  done
  return 1
}

# Waits up to ten seconds for no window to be on screen.
wayland_wait_no_window() {
  for _ in $(seq 50); do [ -z "$(wayland_windows_box)" ] && return 0; sleep 0.2; done
  return 1
}

# Whether the box WxH+X+Y holds the other one.
wayland_box_holds() {
  local w1 h1 x1 y1 w2 h2 x2 y2
  IFS='x+' read -r w1 h1 x1 y1 <<<"$1"
  IFS='x+' read -r w2 h2 x2 y2 <<<"$2"
  [ "$x2" -ge "$x1" ] && [ "$y2" -ge "$y1" ] && [ $((x2 + w2)) -le $((x1 + w1)) ] &&
    [ $((y2 + h2)) -le $((y1 + h1)) ]
}

# Saves the screen as it is now.
wayland_save_screen() { wayland_screenshot && cp "$wayland_runtime/screen.png" "$1"; }

# Waits up to ten seconds (or the given number of tries, five a second) for the screen to
# differ from a saved one in more, or fewer, pixels than the count: a window comes over another,
# or goes.
wayland_wait_change() {  # saved more|fewer count [tries]
  local changed
  for _ in $(seq "${4:-50}"); do
    wayland_screenshot
    changed="$(compare -fuzz "$wayland_fuzz" -metric AE "$1" "$wayland_runtime/screen.png" null: 2>&1 | cut -d' ' -f1)"
    if [ "$2" == more ]; then [ "$changed" -gt "$3" ] && return 0; else [ "$changed" -lt "$3" ] && return 0; fi
    sleep 0.2
  done
  return 1
}

# Clicks at a point of a box WxH+X+Y, counted from its top right corner.
wayland_click_from_top_right() { wayland_click_from_top_left "$1" $((${1%%x*} - $2)) "$3"; }

# Presses the close button of the window in the box until the window is gone: a click that comes
# the moment a window is first on screen can go unseen (weston has not yet sent the pointer into
# it), as a user's would, who clicks again.
wayland_close() {  # box, and the button's place from the top right corner
  for _ in $(seq 5); do
    wayland_click_from_top_right "$@"
    for _ in $(seq 10); do
      [ "$(wayland_windows_box)" != "$1" ] && return 0
      sleep 0.2
    done
  done
  return 1
}

wayland_keys() {
  wayland_rest_pointer
  xdotool key --delay 50 "$@"
}

# What differs from a saved screen, white on black, on standard output. What changed inside the
# boxes WxH+X+Y given after it (a window that only lost the keyboard) does not count.
wayland_changes() {  # saved [box...]
  local box w h x y unchanged=(-fill black)
  for box in "${@:2}"; do
    IFS='x+' read -r w h x y <<<"$box"
    unchanged+=(-draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))")
  done
  wayland_screenshot || return
  convert "$1" "${unchanged[@]}" "$wayland_runtime/saved.png" &&
    convert "$wayland_runtime/screen.png" "${unchanged[@]}" "$wayland_runtime/now.png" &&
    compare -fuzz "$wayland_fuzz" "$wayland_runtime/saved.png" "$wayland_runtime/now.png" \
      -compose src -highlight-color white -lowlight-color black png:- 2>/dev/null
}

# The box around what differs from a saved screen: a window that came, WxH+X+Y.
wayland_changed_box() { wayland_changes "$1" | wayland_white_box; }

# A point of the screen, X Y, inside a five-pixel square that differs from a saved screen (the
# first such, line by line), outside the given boxes and the resting pointer, which a compositor
# may draw anew: on a window that came, though not at a place one can foretell.
wayland_changed_point() {  # saved [box...]
  wayland_changes "$@" "$wayland_pointer_box" | wayland_worn_white | convert - txt:- 2>/dev/null |
    sed -n '/#FFFFFF/{s/^\([0-9]*\),\([0-9]*\):.*/\1 \2/p;q}'
}

# Clicks at a point of a box WxH+X+Y, counted from its top left corner.
wayland_click_from_top_left() {
  local x y
  IFS='x+' read -r _ _ x y <<<"$1"
  xdotool mousemove $((x + $2)) $((y + $3)) click 1
  wayland_rest_pointer
}
