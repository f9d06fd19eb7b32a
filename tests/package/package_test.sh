#!/usr/bin/env bash
# The Debian package: lintian has nothing to say beyond information, the files lie where Debian
# and the desktops look for them, and the programs keep each user's diary in the user's XDG
# data folder, run as an ordinary user.
set -uo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$top/tests/support/check.sh"
source "$top/scripts/common.sh"
deb="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

lintian_tags="$(lintian "$deb" "$(dirname "$deb")"/sorahemi-dbgsym_*.deb 2>/dev/null)"
check "lintian: no error and no warning" "" "$(grep -E '^[EW]: ' <<<"$lintian_tags")"

check "apt installs it with its dependencies" 1 \
  "$(apt-get install --simulate "$(realpath "$deb")" 2>/dev/null | grep -c '^Conf sorahemi ')"
version="$(sorahemi_project_version "$top")"
check "the package's version is the project's, for this Debian release" \
  "$version~deb$(. /etc/os-release && echo "$VERSION_ID")" "$(dpkg-deb -f "$deb" Version)"
check "the faces and Qt's Japanese texts it asks for are dependencies" 3 \
  "$(dpkg-deb -f "$deb" Depends | grep -o -E 'fonts-ipafont-(mincho|gothic)|qt6-translations-l10n' | wc -l)"
check "the Wayland plugin and the desktop's opener are recommended" "qt6-wayland, xdg-utils" \
  "$(dpkg-deb -f "$deb" Recommends)"

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/sorahemi usr/bin/sorahemi-cli usr/share/sorahemi/help/help.pdf \
  usr/share/applications/sorahemi.desktop usr/share/metainfo/org.example.sorahemi.metainfo.xml \
  usr/share/man/man1/sorahemi.1.gz usr/share/man/man1/sorahemi-cli.1.gz \
  usr/share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/sorahemi.png; do
  check "packaged: /$file" yes "$([ -f "$root/$file" ] && echo yes || echo no)"
done
check "nothing outside /usr" "usr" "$(ls -A "$root")"
check "nothing in /usr outside bin, share and lib" "" \
  "$(ls -A "$root/usr" | grep -v -x -E 'bin|share|lib')"
desktop="$root/usr/share/applications/sorahemi.desktop"
check "the desktop entry validates" "" "$(desktop-file-validate "$desktop" 2>&1)"
check "the desktop entry starts the program on PATH" 'Exec="sorahemi"' "$(grep '^Exec=' "$desktop")"
check "in the folder where help/help.pdf resolves" "Path=/usr/share/sorahemi" \
  "$(grep '^Path=' "$desktop")"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.sorahemi.metainfo.xml" \
  >/dev/null 2>&1
check "the AppStream metadata validates" 0 $?

# An ordinary user: root's writes would succeed where the user's fail.
home="$work/home"
mkdir "$home"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$home"
  as_user=(runuser -u nobody --)
fi
cli() { "${as_user[@]}" env -u XDG_DATA_HOME HOME="$home" "$root/usr/bin/sorahemi-cli" "$@"; }
cli_in() {  # XDG_DATA_HOME, then the arguments
  local data_home="$1"
  shift
  "${as_user[@]}" env HOME="$home" XDG_DATA_HOME="$data_home" "$root/usr/bin/sorahemi-cli" "$@"
}
tab=$'\t'

cli apply 2004-05-03 京都 卯（東） 2>&1
check "apply as the user succeeds" 0 $?
diary="$home/.local/share/sorahemi/sorahemi.ini"
check "the diary is in the user's data folder, in code page 932" \
  "$(printf '[Schedule]\r\n20040503DE=\x8b\x9e\x93\x73\r\n20040503DI=\x89\x4b\x81\x69\x93\x8c\x81\x6a\r\n')" \
  "$(cat "$diary")"
check "its folder is the user's alone" 700 "$(stat -c %a "$home/.local/share/sorahemi")"
check "page reads it back" "京都${tab}卯（東）" "$(cli page --tsv 2004-05-03 | cut -f5-)"
check "nothing is written beside the programs" "sorahemi sorahemi-cli" \
  "$(ls "$root/usr/bin" | tr '\n' ' ' | sed 's/ $//')"

cli_in "$home/elsewhere" apply 2004-05-05 実家 子（北）
check "XDG_DATA_HOME is followed" yes \
  "$([ -f "$home/elsewhere/sorahemi/sorahemi.ini" ] && echo yes || echo no)"
check "relative XDG_DATA_HOME is ignored" "京都" \
  "$(cli_in "relative" page --tsv 2004-05-03 | cut -f5)"

"${as_user[@]}" touch "$home/not-a-folder"
message="$(cli_in "$home/not-a-folder" apply 2004-05-03 京都 2>&1)"
check "a diary folder that cannot be made fails with status 1" 1 $?
check "with the path in the error box's message" \
  "$home/not-a-folder/sorahemi/sorahemi.ini に書き込めません." "$message"

finish package
