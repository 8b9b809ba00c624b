#!/usr/bin/env bash
# The program with ShowInPanel=1 on a real X server (Xvfb) and a session bus
# of the test's own, with panel_watcher standing in for the panel: the item
# is taken and the desktop icon never appears; the tooltip and the label are
# the icon's title, and follow a new title within a second; the pixmap is the
# icon's picture, and follows a new one; the menu lists the system menu's
# entries and "About Quorvale..." opens the settings dialog; a click on the
# item opens the status page and a second one puts it away; when the panel
# goes, the icon comes back on the desktop and the program says why once,
# and it goes into the panel again when the panel returns; Close from the
# panel's menu ends the program. Then, with no panel on the bus, the icon
# shows on the desktop as before.
#
#   panel_desktop_test.sh QUORVALE QUORVALE_CLI PANEL_WATCHER
#
# Exit 77 (skipped) when Xvfb is not installed; the other tools are required
# (scripts/setup.sh test installs them all).
set -euo pipefail

program=$(realpath "$1")
cli=$(realpath "$2")
watcher=$(realpath "$3")

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (scripts/setup.sh test installs it)"
  exit 77
fi
# shellcheck source=tests/support/script_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/script_support.sh"
require_tools dbus-daemon xdotool xwininfo faketime convert compare
use_work_folder
# shellcheck source=tests/desktop/desktop_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/../desktop/desktop_support.sh"

log="$work/shown.log"
said="$work/watcher.out"

fail() {
  echo "FAIL: $*"
  [ -f "$log" ] && sed 's/^/  shown: /' "$log"
  [ -f "$said" ] && sed 's/^/  watcher: /' "$said"
  for file in "$work"/*.err; do [ -s "$file" ] && sed "s|^|  $(basename "$file"): |" "$file"; done
  exit 1
}
step() { echo "-- $*"; }

# --- The X server and the bus, the script's own.
start_x_server "$work" xvfb Xvfb -screen 0 1024x768x24
wait_for 20 "the X server to answer" xwininfo -root
start_session_bus "$work"

# --- The watcher: its commands and what it said.
tell() { echo "$1" >>"$work/watcher.in"; }
# The watcher's lines without their times.
said_lines() { cut -d' ' -f2- "$said"; }
said_line() { said_lines | grep -q -- "^$1"; }
said_count() { said_lines | grep -c -- "^$1" || true; }
said_more() { [ "$(said_count "$1")" -gt "$2" ]; }
last_said() { said_lines | grep -- "^$1" | tail -n1; }
# The time (ms) of the watcher's first line that starts with $1.
said_at() { grep -m1 -- "^[0-9]* $1" "$said" | cut -d' ' -f1; }

# --- The program at a fixed moment; its log tells what it showed.
moment="2026-03-15 21:30:05"
export TZ=UTC
settings="$work/QUORVALE.INI"
cat >"$settings" <<EOF
[Quorvale]
VersionMajor=3
VersionMinor=7
TimeZoneSelection=5
SaveIconPos=1
IconXPos=200
IconYPos=300
ShowInPanel=1
EOF
start_program() {  # start_program NAME
  launched=$(date +%s)
  (cd "$work" && XDG_RUNTIME_DIR="$work" QUORVALE_FLTK_LOG="$log" exec "$own_lock" "$work" faketime -f "@$moment" "$program") \
    2>"$work/$1.err" &
  wrapper_pid=$!
  pids+=("$wrapper_pid")
}
ever_made() { [ -n "$(xdotool search --classname "^$1$" 2>/dev/null)" ]; }

# The pixmap the watcher wrote last equals the icon quorvale-cli draws for
# some second since the start, with the settings as they are now.
pixmap_is_the_icon() {  # pixmap_is_the_icon N
  local picture="$work/expected.png" second
  convert "$work/pixmap-$1.pam" -background black -alpha remove -alpha off "$work/shown.png"
  for second in $(seq $(($(date -u -d "$moment" +%s) - 2)) $(($(date -u -d "$moment" +%s) + $(date +%s) - launched + 2))); do
    "$cli" icon --png "$picture" --at "$(date -u -d "@$second" '+%F %T')" --settings "$settings"
    convert "$picture" -background black -alpha remove -alpha off "$picture"
    [ "$(compare -metric AE "$work/shown.png" "$picture" null: 2>&1)" = 0 ] && return 0
  done
  return 1
}

step "with a panel, the item is taken and the desktop icon never appears"
start_panel_watcher "$work" "$watcher" --pixmaps "$work"
start_program panel
wait_for 20 "the item to register" said_line "registered org.kde.StatusNotifierItem-"
wait_for 20 "the program to see the panel" shown_line "panel|shown"
wait_for 20 "the first picture" said_line "pixmap 1 36x36:"
[ "$(last_said "title ")" = "title Quorvale" ] || fail "the item's title is $(last_said "title ")"
ever_made quorvale-icon && fail "the desktop icon was made although a panel shows the item"

step "the tooltip and the label are the icon's title; the pixmap is its picture"
tooltip=$(last_said "tooltip " | cut -d' ' -f2-)
title=$(TZ=UTC "$cli" status --at "$moment" --settings "$settings" | sed -n 's/^Icon title: //p')
[ "$tooltip" = "$title" ] || fail "the tooltip is \"$tooltip\", the icon's title \"$title\""
[ "$(last_said "label ")" = "label $tooltip" ] || fail "the label is $(last_said "label ")"
last_said "pixmap 1 " | grep -q " 72x72:" || fail "no twice-size pixmap: $(last_said "pixmap 1 ")"
pixmap_is_the_icon 1 || fail "the pixmap is not the icon's picture"

step "the menu lists the system menu's entries"
tell menu
wait_for 20 "the menu" said_line "menu "
menu=$(last_said "menu ")
rest="${menu#menu }|"
for entry in "_About Quorvale..." "-" "_Galilean Satellites" "Observing _Site..." "GRS _Transit Times" "_Help" \
             "[_Move]" "[Mi_nimize]" "_Close"; do
  case "$rest" in
    *"|$entry|"*) rest="|${rest#*"|$entry|"}" ;;
    *) fail "the menu has no \"$entry\" where expected: $menu" ;;
  esac
done

step "\"About Quorvale...\" opens the settings dialog; a new title reaches the panel within a second"
tell "click About Quorvale..."
wait_for 20 "the settings dialog" has_window quorvale-dialog
shown_line "dialog|AboutBox" || fail "the dialog shown was not AboutBox"
wait_for 20 "the focus on the title edit" shown_line "focus|AboutBox|113"
xdotool key ctrl+a type "Seen from Io"
# The background list: Black -> Transparent, a new picture.
for _ in $(seq 30); do
  [ "$(grep '^focus|AboutBox|' "$log" | tail -n1 | cut -d'|' -f3)" = 119 ] && break
  before=$(lines '^focus|AboutBox|')
  xdotool key Tab
  wait_for 20 "Tab to move the focus" sh -c "[ \$(grep -c '^focus|AboutBox|' '$log') -gt $before ]"
done
xdotool key Down
pixmaps=$(said_count "pixmap ")
pressed=$(date +%s%3N)
xdotool key Return
wait_for 20 "the dialog to close" shown_line "dialog-closed|AboutBox"
wait_for 20 "the new tooltip" said_line "tooltip Seen from Io"
wait_for 20 "the new label" said_line "label Seen from Io"
delay=$(($(said_at "tooltip Seen from Io") - pressed))
[ "$delay" -lt 1000 ] || fail "the tooltip followed the title after $delay ms"
echo "   the tooltip followed $delay ms after Enter"
grep -qx "BackgroundSelection=1" "$settings" || fail "the background was not changed to Transparent"
wait_for 20 "the new picture" said_more "pixmap " "$pixmaps"
number=$(last_said "pixmap " | cut -d' ' -f2)
pixmap_is_the_icon "$number" || fail "the new pixmap is not the icon's new picture"
ever_made quorvale-icon && fail "the desktop icon was made although a panel shows the item"

step "a click on the item opens the status page, a second one puts it away"
tell activate
wait_for 20 "the status page" has_window quorvale
pixmaps=$(said_count "pixmap ")
tell activate
wait_for 20 "the status page to go" no_window quorvale
tell menu
wait_for 20 "the menu again" said_more "menu " 1
[ "$(said_count "pixmap ")" = "$pixmaps" ] || fail "the status page reached the panel as a picture"
ever_made quorvale-icon && fail "the desktop icon was made after the status page"

step "when the panel goes the icon comes back and the program says why, once; it returns with the panel"
tell leave
wait_for 20 "the desktop icon" has_window quorvale-icon
wait_for 20 "the program to say why" test -s "$work/panel.err"
expected="quorvale: the icon stays on the desktop: the panel's status area (org.kde.StatusNotifierWatcher) left the bus"
[ "$(cat "$work/panel.err")" = "$expected" ] || fail "standard error: $(cat "$work/panel.err")"
registered=$(said_count "registered ")
tell return
wait_for 20 "the item to register again" said_more "registered " "$registered"
wait_for 20 "the desktop icon to go" no_window quorvale-icon
tell leave
wait_for 20 "the desktop icon again" has_window quorvale-icon
tell return
wait_for 20 "the desktop icon to go again" no_window quorvale-icon
[ "$(grep -c . "$work/panel.err")" = 1 ] || fail "said more than once: $(cat "$work/panel.err")"

step "Close in the panel's menu ends the program"
tell "click Close"
wait_for 20 "the item to leave the panel" said_line "item-gone"
code=0
wait "$wrapper_pid" || code=$?
[ "$code" = 0 ] || fail "the program ended with code $code"

step "without a panel the desktop icon shows as before, and the program says why once"
kill "$watcher_pid" "$keeper_pid"
wait "$watcher_pid" "$keeper_pid" 2>/dev/null || true
: >"$log"
start_program alone
wait_for 20 "the desktop icon" has_window quorvale-icon
wait_for 20 "the program to say why" test -s "$work/alone.err"
expected="quorvale: the icon stays on the desktop: no panel shows status items (nothing owns org.kde.StatusNotifierWatcher on the session bus)"
[ "$(cat "$work/alone.err")" = "$expected" ] || fail "standard error: $(cat "$work/alone.err")"
icon=$(window_of quorvale-icon)
read -r x y <<<"$(xwininfo -id "$icon" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}')"
[ "$x $y" = "200 300" ] || fail "the icon is at $x,$y, not at its saved place 200,300"
kill -TERM "$(pgrep -x quorvale -P "$wrapper_pid" | head -n1)"
code=0
wait "$wrapper_pid" || code=$?
[ "$code" = 0 ] || fail "the program ended with code $code"

echo "PASS"
