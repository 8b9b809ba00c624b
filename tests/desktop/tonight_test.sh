#!/usr/bin/env bash
# The Tonight window on a real X server under a window manager (Xvfb and
# openbox), driven like a user with xdotool: opened from the icon's system
# menu by its letter, its picture the one quorvale-cli draws for the same
# cursor, the cursor moved by keys and by the mouse on the timeline, the
# window sized by the user but never below 640 x 420, closed by Escape and by
# its close box while the program goes on.
#
#   tonight_test.sh QUORVALE QUORVALE_CLI
#
# The program runs at a fixed moment (faketime; its clock runs on from there).
# The window shows the clock a minute at a time, so its picture is the one
# quorvale-cli draws with its own clock faked to the same minute: the test
# tries each minute that can have passed. Exit 77 (skipped) when Xvfb is not
# installed. Set QUORVALE_DESKTOP_SHOTS to a folder to keep a picture of the
# window there.
set -euo pipefail

program=$(realpath "$1")
cli=$(realpath "$2")

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (scripts/setup.sh test installs it)"
  exit 77
fi
# shellcheck source=tests/support/script_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/script_support.sh"
require_tools xdotool xwininfo import convert compare faketime openbox
use_work_folder
log="$work/shown.log"
# shellcheck source=tests/desktop/desktop_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktop_support.sh"

fail() {
  echo "FAIL: $*"
  [ -f "$log" ] && sed 's/^/  shown: /' "$log"
  exit 1
}
step() { echo "-- $*"; }

start_x_server "$work" xvfb Xvfb -screen 0 1024x768x24
start_openbox "$work"

# A night with two shadows on the disk and the spot in view.
moment="2026-12-24 03:30:00"
export TZ=America/New_York
settings="$work/QUORVALE.INI"
cat >"$settings" <<EOF2
[Quorvale]
VersionMajor=3
VersionMinor=7
TimeZoneSelection=25
SaveIconPos=1
IconXPos=200
IconYPos=300
EOF2

launched=$(date +%s)
(cd "$work" && QUORVALE_FLTK_LOG="$log" exec "$own_lock" "$work" faketime -f "@$moment" "$program") &
wrapper_pid=$!
pids+=("$wrapper_pid")
wait_for 20 "the program to start" pgrep -x quorvale -P "$wrapper_pid"
program_pid=$(pgrep -x quorvale -P "$wrapper_pid" | head -n1)
pids=("$program_pid" "${pids[@]}")

# The faked clock's minute (seconds since 1970) at a real time in seconds.
faked_minute() {
  local faked=$(($(date -d "$moment" +%s) + $1 - launched))
  echo $((faked - faked % 60))
}
stamp() { date -d "@$1" '+%F %T'; }
running() { kill -0 "$program_pid" 2>/dev/null; }

open_tonight() {
  local before
  before=$(lines '^menu|')
  xdotool mousemove 218 318 click 1
  wait_for 20 "the system menu" more_lines '^menu|' "$before"
  grep '^menu|' "$log" | tail -n1 | grep -qF '|Observing &Site...|T&onight|' ||
    fail "no Tonight after Observing Site in $(grep '^menu|' "$log" | tail -n1)"
  xdotool key o
  wait_for 20 "the Tonight window" has_window quorvale-tonight
  tonight=$(window_of quorvale-tonight)
}

# The window's picture equals quorvale-cli's, with its clock at one of the
# minutes since `since` (real seconds) and the cursor at `cursor`: "now" (the
# clock's minute), "+N" (N minutes after the minute that was now at `since`)
# or a local date and time.
shows_cli_picture() {  # shows_cli_picture SINCE CURSOR
  local since=$1 cursor=$2 w h first last base now at
  read -r _ _ w h <<<"$(geometry_of "$tonight")"
  import -window "$tonight" "$work/shown.png"
  first=$(($(faked_minute "$since") - 60))
  last=$(faked_minute "$(date +%s)")
  for ((base = first; base <= last; base += 60)); do
    for ((now = base; now <= last; now += 60)); do
      case "$cursor" in
        now) [ "$base" = "$now" ] || continue; at=$(stamp "$now") ;;
        +*) at=$(stamp $((base + ${cursor#+} * 60))) ;;
        *) [ "$base" = "$first" ] || continue; at="$cursor" ;;
      esac
      (cd "$work" && faketime -f "$(stamp "$now")" \
         "$cli" tonight --settings "$settings" --at "$at" --png "$work/expected.png" --size "${w}x$h") >/dev/null
      if [ "$(compare -metric AE "$work/shown.png" "$work/expected.png" null: 2>&1)" = 0 ]; then
        matched="now $(stamp "$now"), cursor $at"
        return 0
      fi
    done
  done
  return 1
}
expect_picture() {  # expect_picture SINCE CURSOR WHAT
  wait_for 20 "$3: the window's picture to be quorvale-cli's, cursor $2" shows_cli_picture "$1" "$2"
  echo "   $3: $matched"
}

# --- The run ------------------------------------------------------------------
wait_for 20 "the icon" has_window quorvale-icon

step "T&onight in the menu opens the window, 800 x 600, the cursor at now"
opened=$(date +%s)
open_tonight
read -r x y w h <<<"$(geometry_of "$tonight")"
[ "$w $h" = "800 600" ] || fail "the window is ${w}x$h, expected 800x600"
expect_picture "$opened" now "opened"
if [ -n "${QUORVALE_DESKTOP_SHOTS:-}" ]; then cp "$work/shown.png" "$QUORVALE_DESKTOP_SHOTS/desktop_tonight.png"; fi

step "Right moves the cursor 10 minutes, Shift+Right an hour, Left and Page Up back"
keys_from=$(date +%s)
xdotool key --window "$tonight" Right
expect_picture "$keys_from" +10 "Right"
xdotool key --window "$tonight" shift+Right
expect_picture "$keys_from" +70 "Shift+Right"
xdotool key --window "$tonight" Left Prior
expect_picture "$keys_from" +0 "Left and Page Up"

step "a click on the timeline puts the cursor there, a drag moves it, the wheel steps it"
# The chart's hours: 12:00 at its left, 12:00 the next day at its right
# (8 pixels of margin and 34 of scale on the left, 8 and 6 on the right).
chart_left=$((8 + 34))
chart_width=$((w - 16 - 34 - 6))
chart_y=$((h - 60))
at_hour() { echo $((chart_left + chart_width * $1 / 24)); }  # the pixel of a whole hour after noon
xdotool mousemove --window "$tonight" "$(at_hour 12)" "$chart_y" click 1
expect_picture "$keys_from" "2026-12-24 00:00:00" "a click at midnight"
xdotool mousemove --window "$tonight" "$(at_hour 6)" "$chart_y" mousedown 1 \
  mousemove --window "$tonight" "$(at_hour 9)" "$chart_y" \
  mousemove --window "$tonight" "$(at_hour 15)" "$chart_y" mouseup 1
expect_picture "$keys_from" "2026-12-24 03:00:00" "a drag to 03:00"
xdotool click 5 click 5  # two notches toward the user: 20 minutes on
expect_picture "$keys_from" "2026-12-24 03:20:00" "the wheel"
home_at=$(date +%s)
xdotool key --window "$tonight" Home
expect_picture "$home_at" now "Home"

step "the user sizes it; never below 640 x 420"
xdotool windowsize "$tonight" 1000 700
wait_for 20 "the window at 1000 x 700" sh -c "xwininfo -id $tonight | grep -q 'Width: 1000' && xwininfo -id $tonight | grep -q 'Height: 700'"
expect_picture "$home_at" now "sized to 1000 x 700"
xdotool windowsize "$tonight" 300 200
sleep 1
read -r _ _ w h <<<"$(geometry_of "$tonight")"
[ "$w" -ge 640 ] && [ "$h" -ge 420 ] || fail "the window was sized to ${w}x$h"

step "Escape closes the window; the program goes on"
# Pressed on the focused window (sent to it by name, the key's release would
# find the window gone).
xdotool windowactivate --sync "$tonight" key Escape
wait_for 20 "the Tonight window to close" no_window quorvale-tonight
sleep 0.5
running || fail "the program ended with the window"
has_window quorvale-icon || fail "the icon went with the window"

step "opened again, its close box closes it; the program goes on"
open_tonight
# openbox's Alt+F4 asks the window to close, as its close box does.
xdotool windowactivate --sync "$tonight" key alt+F4
wait_for 20 "the Tonight window to close" no_window quorvale-tonight
sleep 0.5
running || fail "the program ended with the window"

step "the program closes from its menu as always"
before=$(lines '^menu|')
xdotool mousemove 218 318 click 1
wait_for 20 "the system menu" more_lines '^menu|' "$before"
xdotool key c
wait_for 30 "the program to end" sh -c "! kill -0 $program_pid"
code=0
wait "$wrapper_pid" || code=$?
[ "$code" = 0 ] || fail "the program ended with code $code"
echo "PASS"
