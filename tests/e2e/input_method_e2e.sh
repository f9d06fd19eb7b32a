#!/usr/bin/env bash
# The real program with fcitx5 and Mozc, on X11: with the input method on, a click in the
# dialog's picker then digits changes the day, and a destination typed in romaji and converted
# is stored in code page 932. Mozc refuses to run as root, so as root the test runs as nobody.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ "$(id -u)" -eq 0 ]; then
  # The program and the test's scripts are copied to a folder the user nobody can read (the
  # checkout may be under /root).
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  mkdir "$work/e2e" "$work/support"
  cp "$1" "$work/sorahemi"
  cp "$here/input_method_e2e.sh" "$here/desktop.sh" "$work/e2e/"
  cp "$here/../support/check.sh" "$work/support/"
  chmod -R a+rX "$work"
  runuser -u nobody -- bash "$work/e2e/input_method_e2e.sh" "$work/sorahemi"
  exit
fi
source "$here/../support/check.sh"
source "$here/desktop.sh"
work="$(mktemp -d)"
# fcitx5 and Mozc keep their settings and what they learn under the home folder: a fresh one.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
# Mozc's server outlives fcitx5; this test's is the one with its home folder.
stop_mozc() {
  local pid
  for pid in $(pgrep -u "$(id -u)" -x mozc_server); do
    grep -qzx "HOME=$HOME" "/proc/$pid/environ" 2>/dev/null && kill "$pid"
  done
}
trap 'stop_mozc; kill "${program:-}" "${fcitx:-}" "${bus:-}" 2>/dev/null; desktop_stop; rm -rf "$work"' EXIT
cp "$1" "$work/sorahemi"
mkdir -p "$XDG_CONFIG_HOME/fcitx5"
cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
PROFILE

desktop_start || exit 1
read -r DBUS_SESSION_BUS_ADDRESS bus < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -s -d' ')
export DBUS_SESSION_BUS_ADDRESS
fcitx5 --disable=wayland,notificationitem >"$work/fcitx5.log" 2>&1 &
fcitx=$!
# Turns the input method on in the focused field, and waits for Mozc to be the one on:
# fcitx5-remote prints 2 for a field whose input method is on.
ime_on() {
  for _ in $(seq 100); do
    fcitx5-remote -o 2>/dev/null
    [ "$(fcitx5-remote 2>/dev/null)" == 2 ] && [ "$(fcitx5-remote -n 2>/dev/null)" == mozc ] &&
      return 0
    sleep 0.1
  done
  return 1
}

export XMODIFIERS=@im=fcitx QT_IM_MODULE=fcitx
LC_ALL=ja_JP.UTF-8 "$work/sorahemi" 2>/dev/null &  # the picker reads 2026/12/13
program=$!
main="$(desktop_window ソラヘミ)"
desktop_keys "$main" Tab Tab space  # from the date picker to 外出予定入力
desktop_keys "$(desktop_window ソラヘミ "$main")" Return
dialog="$(desktop_window 外出予定入力)"
desktop_focus "$dialog"
ime_on
check "Mozc is on in the destination" 0 $?

day="$(desktop_other_day)"
xdotool mousemove --window "$dialog" 74 18 click 1  # the picker's day
xdotool mousemove 1000 700 key --delay 50 "${day:0:1}" "${day:1:1}" shift+Tab shift+Tab
ime_on  # back in the destination
xdotool key --delay 50 k y o u t o space Return  # きょうと, converted to 京都 and committed
xdotool key --delay 50 Tab Tab Tab Tab Tab space  # 適用
ini="$work/sorahemi.ini"
desktop_wait_file "$ini"
key="$(date +%Y%m)${day}DE="
check "the converted destination is stored under the day typed over the clicked one" \
  "$(printf '%s\x8b\x9e\x93\x73' "$key" | od -An -tx1)" \
  "$(grep -a "^$key" "$ini" 2>/dev/null | tr -d '\r\n' | od -An -tx1)"
desktop_keys "$dialog" Escape
wmctrl -i -c "$(desktop_window ソラヘミ)"
desktop_wait_exit "$program"
check "the program ends with status 0" 0 "$exit_status"

finish input-method-e2e
