#!/usr/bin/env bash
# A first run on the desktop, by the keyboard alone: in an empty folder the
# welcome, the settings dialog (where an emptied drift is refused with a
# message box naming the field), the Galilean Satellites dialog and the
# Observing Site dialog filled in from the computer's time zone; the
# settings file then holds the title ~V and the site, and the icon counts
# down to the next transit the site can see.
#
#   first_run_test.sh QUORVALE
#
# Exit 77 (skipped) when Xvfb is not installed; the other tools are required
# (scripts/setup.sh test installs them all). Set QUORVALE_DESKTOP_SHOTS to a
# folder to keep the README's pictures of a first run there: the settings
# dialog (desktop_dialog.png), the observing site (desktop_site.png) and the
# icon's menu (desktop_menu.png).
set -euo pipefail

program=$(realpath "$1")

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (scripts/setup.sh test installs it)"
  exit 77
fi
# shellcheck source=tests/support/script_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/script_support.sh"
require_tools openbox xdotool xwininfo xprop faketime
use_work_folder

log="$work/shown.log"
settings="$work/QUORVALE.INI"

fail() {
  echo "FAIL: $*"
  [ -f "$log" ] && sed 's/^/  shown: /' "$log"
  [ -f "$settings" ] && sed 's/^/  file: /' "$settings"
  exit 1
}
step() { echo "-- $*"; }

# --- The X server, on a display number it picks itself, under a window manager.
start_x_server "$work" xvfb Xvfb -screen 0 1024x768x24
start_openbox "$work"
# shellcheck source=tests/desktop/desktop_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktop_support.sh"

focused() { grep "^focus|$1|" "$log" | tail -n1 | cut -d'|' -f3; }
focus_on() { [ "$(focused "$1")" = "$2" ]; }
tab_to() {  # tab_to TEMPLATE ID
  local _
  for _ in $(seq 40); do
    focus_on "$1" "$2" && return 0
    local before
    before=$(lines "^focus|$1|")
    xdotool key Tab
    wait_for 20 "Tab to move the focus in $1" sh -c "[ \$(grep -c '^focus|$1|' '$log') -gt $before ]"
  done
  fail "Tab never reached control $2 of $1"
}
wait_focus_on_window() {  # wait_focus_on_window CLASS WHAT
  wait_for 20 "$2" has_window "$1"
  local window
  window=$(window_of "$1")
  wait_for 20 "the focus on $2" sh -c "[ \"\$(xdotool getwindowfocus)\" = $window ]"
}
shot() {  # shot NAME X Y W H: a picture of that part of the screen, when asked for
  [ -n "${QUORVALE_DESKTOP_SHOTS:-}" ] || return 0
  sleep 0.3  # the window drawn whole
  import -window root -crop "${4}x$5+$2+$3" +repage "$QUORVALE_DESKTOP_SHOTS/$1"
  echo "wrote $QUORVALE_DESKTOP_SHOTS/$1"
}
shot_window() {  # shot_window NAME CLASS
  local x y w h
  read -r x y w h <<<"$(geometry_of "$(window_of "$2")")"
  shot "$1" "$x" "$y" "$w" "$h"
}
setting() { grep -x "$1=.*" "$settings" | head -n1 | cut -d= -f2-; }
expect_setting() { [ "$(setting "$1")" = "$2" ] || fail "$1 is '$(setting "$1")', expected '$2'"; }

# --- New York, a moment of 2026 at which the spot's next observable transit
# is hours away.
export TZ=America/New_York
(cd "$work" && QUORVALE_FLTK_LOG="$log" exec "$own_lock" "$work" faketime -f '@2026-12-12 12:00:00' "$program") &
wrapper=$!
pids+=("$wrapper")

step "the welcome names the settings file"
wait_focus_on_window quorvale-box "the welcome"
grep -qF "message|Welcome to Quorvale!|Quorvale will be using:" "$log" || fail "no welcome"
grep -qF "$settings" "$log" || fail "the welcome does not name $settings"
[ ! -e "$settings" ] || fail "the file exists before the dialogs"
xdotool key Return

step "the settings dialog: an emptied drift is refused, naming the field"
wait_for 20 "the settings dialog" shown_line "dialog|AboutBox"
wait_focus_on_window quorvale-dialog "the settings dialog"
shot_window desktop_dialog.png quorvale-dialog
tab_to AboutBox 124
xdotool key ctrl+a BackSpace Return
wait_focus_on_window quorvale-box "the message about the drift"
grep -qF "message|Quorvale|Drift per month: empty." "$log" || fail "no message naming the drift"
xdotool key Return
wait_focus_on_window quorvale-dialog "the settings dialog again"
shown_line "dialog-closed|AboutBox" && fail "the dialog closed on an empty drift"
[ ! -e "$settings" ] || fail "the file was written with an empty drift"
tab_to AboutBox 124
xdotool type 1.75
xdotool key Return
wait_for 20 "the settings dialog to close" shown_line "dialog-closed|AboutBox"
expect_setting IconTitle "~V"
expect_setting GRSDriftPerMonth 1.75

step "the satellites dialog"
wait_for 20 "the satellites dialog" shown_line "dialog|GaliSat"
wait_focus_on_window quorvale-dialog "the satellites dialog"
xdotool key Return
wait_for 20 "the satellites dialog to close" shown_line "dialog-closed|GaliSat"

step "the observing site, filled in from the computer's time zone"
wait_for 20 "the site dialog" shown_line "dialog|ObservingSite"
wait_focus_on_window quorvale-dialog "the site dialog"
shot_window desktop_site.png quorvale-dialog
xdotool key Return
wait_for 20 "the site dialog to close" shown_line "dialog-closed|ObservingSite"
expect_setting SiteLatitude 40.7142
expect_setting SiteLongitude -74.0064
expect_setting SiteName "near New York, from your time zone"
expect_setting IconTitle "~V"

step "the icon counts down to the next observable transit"
wait_for 20 "the icon" has_window quorvale-icon
wait_for 20 "the title" grep -q '^title|Next observable transit in ' "$log"
if [ -n "${QUORVALE_DESKTOP_SHOTS:-}" ]; then
  read -r ix iy _ _ <<<"$(geometry_of "$(window_of quorvale-icon)")"
  xdotool mousemove $((ix + 35)) $((iy + 2)) click 1  # the menu beside the icon
  wait_for 20 "the system menu" grep -q '^menu|' "$log"
  # The icon stands in the screen's lower left corner; its menu opens upwards.
  shot desktop_menu.png 0 516 260 252
  xdotool key Escape
fi

program_pid=$(pgrep -x quorvale -P "$wrapper" | head -n1)
kill -TERM "$program_pid"
wait_for 30 "the program to end" sh -c "! kill -0 $program_pid"
code=0
wait "$wrapper" || code=$?
[ "$code" = 0 ] || fail "the program ended with code $code"
echo "PASS"
