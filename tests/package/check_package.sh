#!/usr/bin/env bash
# The Debian package as a user gets it (CI, as root, on Debian 12): made by
# CPack from the default build, passed by lintian without an error, installed
# with apt-get, every file at its installed path, the programs run from there,
# the manual pages found by man, the menu entry valid, autostart switched on
# and off, then purged, leaving no file of it behind.
#
#   tests/package/check_package.sh [BUILD_FOLDER]    (default: build/default)
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$top/build/default}
if [ "$(id -u)" -ne 0 ]; then
  echo "check_package.sh installs and removes a package: run it as root" >&2
  exit 1
fi
if dpkg-query -W -f='${Status}' quorvale 2>/dev/null | grep -q "install ok installed"; then
  echo "a quorvale package is installed already; this check would remove it" >&2
  exit 1
fi
"$top/scripts/setup.sh" test

work=$(mktemp -d)
chmod 755 "$work"
installed=no
# shellcheck source=tests/support/script_support.sh
source "$top/tests/support/script_support.sh"
cleanup() {
  stop_processes
  [ $installed = yes ] && apt-get -o DPkg::Lock::Timeout=300 purge -y -qq quorvale >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
step() { echo "-- $*"; }
# shellcheck source=tests/package/installed_checks.sh
source "$top/tests/package/installed_checks.sh"

step "the package"
[ -f "$build/CMakeCache.txt" ] || cmake --preset default -S "$top" >/dev/null
cmake --build "$build"
rm -f "$build"/quorvale_*.deb
(cd "$build" && cpack -G DEB) >"$work/cpack.log" || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
deb=$(ls "$build"/quorvale_3.7-*_*.deb)
dpkg-deb --info "$deb" | sed -n 's/^ \(Package\|Version\|Section\|Maintainer\|Depends\):/  &/p'

step "lintian: no error"
report=$(lintian --fail-on error --display-info --show-overrides "$deb" 2>&1) || {
  echo "$report"
  fail "lintian reports an error"
}
grep -v "^running with root" <<<"$report" || true

step "apt-get install"
export DEBIAN_FRONTEND=noninteractive
# Our own paths are kept even where the machine leaves out manual pages and docs.
apt-get -o DPkg::Lock::Timeout=300 \
  -o DPkg::Options::=--path-include=/usr/share/man/man1/quorvale* \
  -o DPkg::Options::=--path-include=/usr/share/doc/quorvale/* \
  install -y -qq --no-install-recommends "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install"; }
installed=yes
owned=$(dpkg-query -L quorvale)

step "every file at its installed path"
for path in /usr/bin/quorvale /usr/bin/quorvale-cli /usr/lib/quorvale/quorvale-html.so /usr/lib/quorvale/quorvale-fltk-help.so \
  /usr/lib/quorvale/quorvale-terminal-screen.so \
  /usr/lib/quorvale/quorvale-nova.so /usr/lib/quorvale/quorvale-notify.so /usr/lib/quorvale/quorvale-panel.so \
  /usr/lib/quorvale/quorvale-tonight-picture.so \
  /usr/libexec/quorvale/quorvale-start \
  /usr/share/applications/quorvale.desktop /usr/share/bash-completion/completions/quorvale-cli \
  /usr/share/man/man1/quorvale.1.gz /usr/share/man/man1/quorvale-cli.1.gz \
  /usr/share/quorvale/quorvale.html /usr/share/doc/quorvale/copyright \
  /usr/share/doc/quorvale/changelog.Debian.gz /usr/share/doc/quorvale/README.md \
  /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128}/apps/quorvale.png; do
  [ -f "$path" ] || fail "$path is missing"
  grep -qxF "$path" <<<"$owned" || fail "$path is not the package's"
done
[ "$(command -v quorvale)" = /usr/bin/quorvale ] || fail "quorvale is not found on the PATH"
[ "$(command -v quorvale-cli)" = /usr/bin/quorvale-cli ] || fail "quorvale-cli is not found on the PATH"
check_icons /usr/share

step "the programs run from their installed path"
check_versions /usr/bin
status=$(cd "$work" && TZ=America/New_York quorvale-cli status --at "1994-07-16 16:00:00" --grs 35)
grep -qxF "Local Transit times: 06:58, 16:54" <<<"$status" || fail "quorvale-cli status: $status"
check_help_document /usr/bin/quorvale /usr/share/quorvale/quorvale.html

step "man finds the manual pages"
check_man_page quorvale /usr/share/man/man1/quorvale.1.gz
check_man_page quorvale-cli /usr/share/man/man1/quorvale-cli.1.gz

step "the menu entry and its start script"
check_menu_entry /usr/share/applications/quorvale.desktop /usr/libexec/quorvale/quorvale-start \
  /usr/libexec/quorvale/quorvale-start
check_start_script /usr/libexec/quorvale/quorvale-start

step "autostart on, status, off"
home="$work/autostart home"
mkdir -p "$home"
autostart() { env -u XDG_CONFIG_HOME HOME="$home" quorvale-cli autostart "$1"; }
autostart on >/dev/null || fail "autostart on"
entry="$home/.config/autostart/quorvale.desktop"
grep -qxF "Exec=/usr/bin/quorvale" "$entry" || fail "the autostart entry: $(grep ^Exec= "$entry")"
grep -qxF "Path=$home/.config/quorvale" "$entry" || fail "the autostart entry: $(grep ^Path= "$entry")"
desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
[[ $(autostart status) == "on: "* ]] || fail "autostart status after on"
autostart off >/dev/null || fail "autostart off"
[[ $(autostart status) == "off: "* ]] || fail "autostart status after off"

step "apt-get purge leaves no file behind"
apt-get -o DPkg::Lock::Timeout=300 purge -y -qq quorvale >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get purge"; }
installed=no
if dpkg-query -W -f='${Status}' quorvale 2>/dev/null | grep -q "installed"; then
  fail "the package is still installed"
fi
left=""
while IFS= read -r path; do
  # Shared folders (/usr/bin, the icon theme's) stay; files and our own folders go.
  if [ -e "$path" ] && { [ ! -d "$path" ] || [[ $path == */quorvale ]]; }; then
    left+=" $path"
  fi
done <<<"$owned"
[ -z "$left" ] || fail "left behind:$left"

echo "PASS"
