# Helpers the scripts share: installing Debian packages and copying the project's source files.
# Sourced, never run.

# The packages among the arguments that are not installed.
sorahemi_missing_packages() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$' ||
      echo "$package"
  done
}

# Runs the command as root: as it is when root already, through sudo otherwise.
sorahemi_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the packages that are missing (apt-get); nothing when all are there.
sorahemi_install() {
  local missing
  mapfile -t missing < <(sorahemi_missing_packages "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  sorahemi_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
  sorahemi_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    --no-install-recommends "${missing[@]}"
}

# The C library's Japanese locale, which Wine takes a Japanese user's locale from.
sorahemi_japanese_locale() {
  locale -a | grep -qix 'ja_JP.utf8' && return 0
  sorahemi_install locales
  sorahemi_as_root localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
}

# Copies the project's files from TOP into DEST: new files too, nothing .gitignore leaves out
# (builds, dist/), no .git. Needs neither git nor a checkout, so a release tarball works too.
sorahemi_copy_sources() {
  local top="$1" dest="$2"
  mkdir -p "$dest"
  rsync -a --exclude=/.git --filter=':- .gitignore' "$top/" "$dest/"
}

# The Debian releases the project is built and tested for, by suite name.
declare -gA sorahemi_releases=([bookworm]=12 [trixie]=13)

# The apt lines of a suite with its point and security updates; TYPE is deb or deb-src.
sorahemi_debian_sources() {
  local type="$1" suite="$2"
  printf '%s http://deb.debian.org/debian %s main\n' "$type" "$suite" "$type" "$suite-updates"
  printf '%s http://deb.debian.org/debian-security %s-security main\n' "$type" "$suite"
}

# The project's version, as CMakeLists.txt gives it.
sorahemi_project_version() {
  sed -n 's/^project(sorahemi VERSION \([0-9.]*\).*/\1/p' "$1/CMakeLists.txt"
}
