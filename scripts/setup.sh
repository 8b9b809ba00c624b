#!/usr/bin/env bash
# Installs the Debian packages Quorvale needs that are missing on this machine.
#   scripts/setup.sh build   what building and running the program needs
#   scripts/setup.sh test    that, and what the tests need
#   scripts/setup.sh shots   that, and what the pictures made by hand need
#                            (tests/panel/screenshot.sh: Xfce's panel)
# As root it runs apt-get; otherwise it prints the exact apt-get line and stops.
set -euo pipefail

build_packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev
  libbenchmark-dev libpng-dev nlohmann-json3-dev libnova-dev libfltk1.3-dev libxext-dev libglib2.0-dev
  libdbusmenu-glib-dev unifont libncurses-dev libxml2-dev libical-dev libcairo2-dev fonts-dejavu-core lld)
test_packages=(xvfb xdotool x11-utils imagemagick openbox faketime clang
  x11-apps strace desktop-file-utils lintian man-db file dpkg-dev libacl1-dev tmux xserver-xephyr dbus dunst
  python3-icalendar dbus-tests valgrind)

shots_packages=(xfce4-panel xfconf)

wanted=("${build_packages[@]}")
if [ "${1:-build}" = "test" ] || [ "${1:-build}" = "shots" ]; then
  wanted+=("${test_packages[@]}")
fi
if [ "${1:-build}" = "shots" ]; then
  wanted+=("${shots_packages[@]}")
fi

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
# The tests check that a locale with a decimal comma changes no text; as root
# the test setup makes one when the system has none.
make_test_locale() {
  [ "${1:-build}" = "test" ] && [ "$(id -u)" -eq 0 ] || return 0
  command -v localedef >/dev/null || return 0
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  localedef -i de_DE -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1 || true
}

if [ ${#missing[@]} -eq 0 ]; then
  make_test_locale "${1:-build}"
  exit 0
fi

line="apt-get update && apt-get install -y ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Quorvale needs these Debian packages. Run, as root:" >&2
  echo "  $line" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
make_test_locale "${1:-build}"
