#!/usr/bin/env bash
# The per-user installer and the program it installs, under Wine in a real X server with a window
# manager, driven as a user drives them: a silent install, an outing entered, the window closed, a
# silent uninstall that keeps the diary.
#   wine_e2e.sh SETUP-EXE [SCREENSHOT-FOLDER]
# Wine's prefix is the caller's WINEPREFIX; the program runs only on what the installer put in its
# folder (no WINEPATH), so a DLL missing from it fails the test.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../support/check.sh"
source "$here/desktop.sh"
source "$here/../support/wine.sh"
# Wine reads the command line's bytes, and writes file names, in the locale's encoding.
export LC_ALL=C.UTF-8
setup="$1"
shots="${2:-}"
unset WINEPATH
theme_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
trap 'kill "${program:-}" 2>/dev/null; wine reg delete "$theme_key" /v AppsUseLightTheme /f \
  >/dev/null 2>&1; wineserver -k 2>/dev/null; desktop_stop' EXIT
present() { [ -f "$1" ] && echo yes || echo no; }
# Whether the window has drawn: more than the one colour of a fresh window.
has_drawn() { (($(import -window "$1" -format %k info: 2>/dev/null || echo 0) > 1)); }
drawn() { desktop_wait_for has_drawn "$1"; }
# Whether no window of this title is on screen.
gone() { [ "$(desktop_on_screen "$1")" == hidden ]; }
# The screen once the window has drawn.
shoot() {
  [ -n "$shots" ] || return 0
  drawn "$2"
  import -window root "$shots/$1"
}
# light or dark: how a window's face reads, once drawn, by its mean brightness.
tone() {
  drawn "$1"
  import -window "$1" -colorspace Gray -format '%[fx:mean > 0.6 ? 1 : 0]' info: 2>/dev/null |
    sed 's/^1$/light/; s/^0$/dark/'
}
# A folder of Windows' (an environment variable) as a path of this system's.
unix_folder() {
  local path
  path="$(wine winepath -u "$(wine cmd /c echo "%$1%" | tr -d '\r')" 2>/dev/null)"
  echo "${path%/}"
}
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\sorahemi'

desktop_start || exit 1
wine_start_server  # on this test's display
folder="$(unix_folder LOCALAPPDATA)/Programs/sorahemi"
shortcut="$(unix_folder APPDATA)/Microsoft/Windows/Start Menu/Programs/ソラヘミ.lnk"
ini="$folder/sorahemi.ini"
rm -rf "$folder" "$shortcut"  # what an earlier run left

# Installed silently, for this user only.
wine "$setup" /S
check "the installer ends with status 0" 0 "$?"
check "the programs are in the user's Programs folder" "yes yes yes" \
  "$(present "$folder/sorahemi.exe") $(present "$folder/sorahemi-cli.exe") $(present "$folder/uninstall.exe")"
check "the Start menu has ソラヘミ" yes "$(present "$shortcut")"
check "the list of programs has its uninstaller" yes \
  "$(wine reg query "$uninstall_key" /v UninstallString 2>/dev/null | grep -q uninstall.exe && echo yes || echo no)"
check "the readme and the licences are beside the program" "yes yes yes yes" \
  "$(present "$folder/はじめにお読みください.txt") $(present "$folder/licenses/Qt/LGPL-3.0-only.txt") $(present "$folder/licenses/ICU.txt") $(present "$folder/licenses/SOURCES.txt")"
check "the readme is UTF-8 with a byte-order mark" "efbbbf" "$(head -c 3 "$folder/はじめにお読みください.txt" | od -An -tx1 | tr -d ' ')"
# Every file of the installed folder, with its content.
installed() { (cd "$folder" && find . -type f ! -name sorahemi.ini -exec cksum {} + | sort); }
before="$(installed)"
wine "$setup" /S
check "installing the same build again ends with status 0 and changes nothing" "0 same" \
  "$? $([ "$(installed)" == "$before" ] && echo same)"

# Today's page, with the user's apps set to dark, an outing for today through the reminder and
# the dialog, Esc back, and a close.
wine reg add "$theme_key" /v AppsUseLightTheme /t REG_DWORD /d 0 /f >/dev/null 2>&1
(cd "$folder" && exec wine sorahemi.exe) &
program=$!
main="$(desktop_window ソラヘミ)"
check "the main window appears" shown "$(desktop_on_screen ソラヘミ)"
shoot main.png "$main"
check "with the user's apps dark, the main window stays light" light "$(tone "$main")"
desktop_keys "$main" Tab Tab space  # from the date picker to 外出予定入力
reminder="$(desktop_window ソラヘミ "$main")"
check "the reminder comes over the main window" shown "$([ -n "$reminder" ] && echo shown)"
shoot reminder.png "$reminder"
desktop_keys "$reminder" Return
dialog="$(desktop_window 外出予定入力)"
check "the dialog opens once the reminder is answered" shown "$(desktop_on_screen 外出予定入力)"
desktop_paste "$dialog" 京都
shoot dialog.png "$dialog"
desktop_keys "$dialog" Tab Tab Tab Tab Tab space Escape  # 適用, then Esc
main="$(desktop_window ソラヘミ)"
check "Esc leaves the dialog for the main window" "hidden shown" \
  "$(desktop_on_screen 外出予定入力) $(desktop_on_screen ソラヘミ)"
today="$(date +%Y%m%d)"
check "the outing is beside sorahemi.exe in code page 932 with CR LF" \
  "$(printf '[Schedule]\r\n%sDE=\x8b\x9e\x93\x73\r\n%sDI=\x8e\x71\x81\x69\x96\x6b\x81\x6a\r\n' "$today" "$today" | od -An -tx1)" \
  "$(od -An -tx1 "$ini" 2>/dev/null)"
# While the program runs, neither a silent install nor a silent uninstall (run in place, so that
# its status is its own) touches its files.
before="$(installed)"
wine "$setup" /S
check "a silent install while the program runs fails with status 2" 2 "$?"
wine "$folder/uninstall.exe" /S "_?=$(wine winepath -w "$folder" 2>/dev/null)"
check "a silent uninstall while the program runs fails with status 2" 2 "$?"
check "the running program's files stay whole" same "$([ "$(installed)" == "$before" ] && echo same)"
desktop_keys "$main" alt+h a  # the About box
about="$(desktop_window バージョン情報)"
check "the About box opens from the menu" shown "$(desktop_on_screen バージョン情報)"
shoot about.png "$about"
desktop_keys "$about" Return
wmctrl -i -c "$main"
desktop_wait_exit "$program"
check "closing the main window ends the program with status 0" 0 "$exit_status"

# Uninstalled silently: the programs, the Start menu entry and the list entry go, the diary stays.
diary="$(od -An -tx1 "$ini")"
wine "$folder/uninstall.exe" /S
# The uninstaller goes on in a copy of itself; taking the list entry away is the last it does.
listed() { wine reg query "$uninstall_key" >/dev/null 2>&1 && echo yes || echo no; }
for _ in $(seq 100); do [ "$(listed)" == no ] && break; sleep 0.1; done
check "the programs are gone" "no no" "$(present "$folder/sorahemi.exe") $(present "$folder/uninstall.exe")"
check "the Start menu entry is gone" no "$(present "$shortcut")"
check "the list entry is gone" no "$(listed)"
check "the diary stays as it was" "$diary" "$(od -An -tx1 "$ini" 2>/dev/null)"

# Installed as a user clicks through it: インストール, then 完了 with 「ソラヘミ を実行」 ticked,
# which starts the program. 完了 is pressed until the program is up: the key does nothing while
# the files are still being copied.
wine "$setup" &
installer="$(desktop_window "ソラヘミ セットアップ")"
desktop_keys "$installer" Return
for _ in $(seq 60); do
  [ "$(desktop_on_screen ソラヘミ)" == shown ] && break
  [ "$(desktop_on_screen "ソラヘミ セットアップ")" == shown ] && desktop_keys "$installer" Return
done
check "the finish page starts ソラヘミ" shown "$(desktop_on_screen ソラヘミ)"
wmctrl -i -c "$(desktop_window ソラヘミ)"
desktop_wait_for gone ソラヘミ
wine "$folder/uninstall.exe" /S "_?=$(wine winepath -w "$folder" 2>/dev/null)"
rm -rf "$folder"

finish wine_e2e
