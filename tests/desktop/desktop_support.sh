# shellcheck shell=bash
# What the desktop test scripts share, sourced after
# tests/support/script_support.sh: the program's windows found by class, its
# log of what it showed (QUORVALE_FLTK_LOG, in $log), the system menu and
# dragging the icon ($icon). The sourcing script defines fail(), $work and
# $log.

window_of() { xdotool search --onlyvisible --classname "^$1$" 2>/dev/null | head -n1; }
has_window() { [ -n "$(window_of "$1")" ]; }
no_window() { [ -z "$(window_of "$1")" ]; }
geometry_of() {  # x y w h
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
                           /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}
lines() { grep -c -- "$1" "$log" 2>/dev/null || true; }
shown_line() { grep -qxF -- "$1" "$log" 2>/dev/null; }
last_line() { grep -- "$1" "$log" | tail -n1; }
more_lines() { [ "$(lines "$1")" -gt "$2" ]; }  # more lines matching $1 than $2

# Clicks and waits for the system menu; the menu line shown is in $menu_line.
open_menu() {  # open_menu X Y [BUTTON]
  local before
  before=$(lines '^menu|')
  xdotool mousemove "$1" "$2" click "${3:-1}"
  wait_for 20 "the system menu" more_lines '^menu|' "$before"
  menu_line=$(last_line '^menu|')
}
close_menu() {
  local before
  before=$(lines '^menu-closed')
  xdotool key Escape
  wait_for 20 "the menu to close" more_lines '^menu-closed' "$before"
}

drag_icon_to() {  # drag_icon_to X Y: presses on the icon's middle and drags the pointer there
  read -r ix iy iw ih <<<"$(geometry_of "$icon")"
  local from_x=$((ix + iw / 2)) from_y=$((iy + ih / 2)) k
  xdotool mousemove "$from_x" "$from_y" mousedown 1
  for k in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((from_x + ($1 - from_x) * k / 8)) $((from_y + ($2 - from_y) * k / 8))
    sleep 0.03
  done
  xdotool mouseup 1
  sleep 0.5  # past the double-click time of the release
}
