#!/usr/bin/env bash
# `cmake --install` into a temporary prefix with a blank in its name, checked
# as a user meets it: every file in its place and no other, the menu entry
# valid and naming the installed start script, the icons at their sizes, the
# manual pages formatting cleanly, the completion known to bash, the programs
# printing their version, the installed program finding its help document,
# and the start script starting it in its settings folder.
#
#   install_test.sh BUILD_FOLDER
#
# Needs desktop-file-validate, man, file and script (scripts/setup.sh test).
set -euo pipefail

build=$1
for tool in desktop-file-validate man file script; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh test)"; exit 1; }
done

work=$(mktemp -d)
# shellcheck source=tests/support/script_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/script_support.sh"
cleanup() {
  stop_processes
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
step() { echo "-- $*"; }
# shellcheck source=tests/package/installed_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/installed_checks.sh"

prefix="$work/the prefix"
step "cmake --install into $prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }

step "every file in its place, and no other"
expected="bin/quorvale
bin/quorvale-cli
lib/quorvale/quorvale-fltk-help.so
lib/quorvale/quorvale-html.so
lib/quorvale/quorvale-notify.so
lib/quorvale/quorvale-nova.so
lib/quorvale/quorvale-panel.so
lib/quorvale/quorvale-terminal-screen.so
lib/quorvale/quorvale-tonight-picture.so
libexec/quorvale/quorvale-start
share/applications/quorvale.desktop
share/bash-completion/completions/quorvale-cli
share/doc/quorvale/README.md
share/doc/quorvale/changelog.Debian.gz
share/doc/quorvale/copyright
share/icons/hicolor/128x128/apps/quorvale.png
share/icons/hicolor/16x16/apps/quorvale.png
share/icons/hicolor/32x32/apps/quorvale.png
share/icons/hicolor/48x48/apps/quorvale.png
share/icons/hicolor/64x64/apps/quorvale.png
share/lintian/overrides/quorvale
share/man/man1/quorvale-cli.1.gz
share/man/man1/quorvale.1.gz
share/quorvale/quorvale.html"
actual=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$(LC_ALL=C sort <<<"$expected")" ] ||
  fail "installed files differ from the list:$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual"))"
for program in bin/quorvale bin/quorvale-cli libexec/quorvale/quorvale-start; do
  [ -x "$prefix/$program" ] || fail "$program is not executable"
done

step "the icons, one per size"
check_icons "$prefix/share"

step "the menu entry (the prefix holds a blank: Exec quotes the path)"
start="$prefix/libexec/quorvale/quorvale-start"
check_menu_entry "$prefix/share/applications/quorvale.desktop" "$start" "\"$start\""

step "the manual pages"
export MANPATH="$prefix/share/man"
check_man_page quorvale "$prefix/share/man/man1/quorvale.1.gz"
check_man_page quorvale-cli "$prefix/share/man/man1/quorvale-cli.1.gz"

step "the completion is known to bash"
bash -c 'source "$1" && complete -p quorvale-cli' _ "$prefix/share/bash-completion/completions/quorvale-cli" |
  grep -q -- "-F _quorvale_cli quorvale-cli" || fail "the completion does not register quorvale-cli"

step "the programs print their version"
check_versions "$prefix/bin"

step "the installed program finds its help document"
check_help_document "$prefix/bin/quorvale" "$prefix/share/quorvale/quorvale.html"

step "the start script starts the program in its settings folder"
check_start_script "$start"

echo "PASS"
