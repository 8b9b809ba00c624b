#!/usr/bin/env bash
# The icon on a dense screen, on a bare X server with two monitors side by
# side (Xephyr with Xinerama, 1024x768 and 800x600), driven with xdotool:
# with IconScale=2 the icon is 72 x 72 and each 2 x 2 block of it is the
# pixel of the picture drawn at scale 1 (see-through pixels show the desktop
# and still take clicks); its title is drawn twice as large beneath it; a
# message box opens centred on it; drags keep it whole on the monitor under the
# pointer, and Move's arrow keys take steps twice as long; the status page
# is twice as large and opens whole on its monitor; the place the icon is
# closed at is saved. Without the key, the X resource Xft.dpi: 192 asks for
# the same scale.
#
#   desktop_scale_test.sh QUORVALE QUORVALE_CLI
#
# Exit 77 (skipped) when Xvfb is not installed; the other tools are required
# (scripts/setup.sh test installs them all). Set QUORVALE_DESKTOP_SHOTS to a
# folder to keep a picture of the enlarged icon and its title there.
set -euo pipefail

program_built=$(realpath "$1")
cli=$(realpath "$2")

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (scripts/setup.sh test installs it)"
  exit 77
fi
# shellcheck source=tests/support/script_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/script_support.sh"
require_tools Xephyr xdotool xwininfo xprop import convert compare faketime
use_work_folder

log="$work/shown.log"
# shellcheck source=tests/desktop/desktop_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktop_support.sh"

fail() {
  echo "FAIL (scale): $*"
  [ -f "$log" ] && sed 's/^/  shown: /' "$log"
  exit 1
}
step() { echo "-- $*"; }

# --- Two monitors in an Xephyr inside an Xvfb.
start_x_server "$work" host Xvfb -screen 0 1900x800x24
start_x_server "$work" xephyr Xephyr +xinerama -screen 1024x768 -screen 800x600 -noreset

# --- The program and its modules, alone in a folder (so its help document
# is missing and Help shows a message box), at a fixed moment whose clock runs
# on.
mkdir -p "$work/bin"
cp "$program_built" "$work/bin/quorvale"
cp "$(dirname "$program_built")"/quorvale-*.so "$work/bin/"  # its modules, which it loads from beside it
moment="2026-03-15 21:30:05"
export TZ=UTC
settings="$work/QUORVALE.INI"
write_settings() {  # write_settings SCALE X Y: a see-through background
  printf '[Quorvale]\nVersionMajor=3\nVersionMinor=7\nTimeZoneSelection=5\nBackgroundSelection=1\n' >"$settings"
  printf 'SaveIconPos=1\nIconXPos=%s\nIconYPos=%s\nIconScale=%s\n' "$2" "$3" "$1" >>"$settings"
}
launched=0
start_program() {
  launched=$(date +%s)
  (cd "$work" && QUORVALE_FLTK_LOG="$log" exec "$own_lock" "$work" faketime -f "@$moment" "$work/bin/quorvale") &
  wrapper_pid=$!
  pids+=("$wrapper_pid")
  wait_for 20 "the program to start" pgrep -x quorvale -P "$wrapper_pid"
  wait_for 20 "the icon" has_window quorvale-icon
  icon=$(window_of quorvale-icon)
}
close_program() {
  open_menu $((ix + 36)) $((iy + 36))
  xdotool key c
  wait_for 30 "the program to end" sh -c "! kill -0 $wrapper_pid"
}

icon_geometry() { read -r ix iy iw ih <<<"$(geometry_of "$icon")"; }

# The picture shown at X Y (W x H) is the one quorvale-cli draws at scale 1
# for some second the program may have drawn it at (from SINCE, a real time
# in seconds, to now, on the faked clock that started at $moment when the
# program was launched), each pixel a 2 x 2 block; see-through pixels show
# the root window, black.
shows_scaled_picture() {  # KIND(icon|page) X Y W H SINCE
  local kind=$1 x=$2 y=$3 w=$4 h=$5 since=$6 start second restored=()
  [ "$kind" = page ] && restored=(--restored)
  import -window root -crop "${w}x$h+$x+$y" +repage "$work/shown.png"
  start=$(date -u -d "$moment" +%s)
  for second in $(seq $((start + since - launched - 2)) $((start + $(date +%s) - launched + 2))); do
    "$cli" icon --png "$work/one.png" "${restored[@]}" --at "$(date -u -d "@$second" '+%F %T')" --settings "$settings"
    convert "$work/one.png" -background black -alpha remove -alpha off -sample 200% "$work/expected.png"
    [ "$(compare -metric AE "$work/shown.png" "$work/expected.png" null: 2>&1)" = 0 ] && return 0
  done
  return 1
}

# ============================================================================
write_settings 2 200 300
start_program

step "IconScale=2: a 72 x 72 icon at its saved place, each 2 x 2 block the picture's pixel"
icon_geometry
[ "$ix $iy $iw $ih" = "200 300 72 72" ] || fail "icon at $ix,$iy size ${iw}x$ih, expected 200,300 72x72"
wait_for 20 "the icon's pixels to be the picture at scale 2" shows_scaled_picture icon 200 300 72 72 "$launched"

step "its title, twice as large, centred right beneath it"
wait_for 20 "the title" has_window quorvale-title
read -r tx ty tw th <<<"$(geometry_of "$(window_of quorvale-title)")"
[ "$ty" = 373 ] || fail "the title's top is $ty, expected 373 (1 pixel below the icon)"
[ "$th" -ge 24 ] || fail "the title is $th pixels high: not drawn at scale 2"
[ $((tx + tw / 2 - 236)) -ge -1 ] && [ $((tx + tw / 2 - 236)) -le 1 ] || fail "the title ($tx, $tw wide) is not centred"
if [ -n "${QUORVALE_DESKTOP_SHOTS:-}" ]; then
  import -window root -crop 340x136+66+294 +repage "$QUORVALE_DESKTOP_SHOTS/desktop_icon_scale2.png"
fi

step "the whole 72 x 72 square takes clicks, see-through pixels too"
for point in "201 301" "270 301" "201 370" "270 370" "236 336"; do
  open_menu $point
  close_menu
done

step "a message box opens centred on the 72-pixel icon"
open_menu 236 336
xdotool key h
wait_for 20 "the help message" has_window quorvale-box
read -r bx by bw bh <<<"$(geometry_of "$(window_of quorvale-box)")"
# The message names the folder the program was looked for in, whose random
# letters make the box wider or narrower: a box wider than 472 pixels would
# reach past the monitor's left edge when centred, and is moved the least
# onto it (give or take the pixel the toolkit keeps from the edge).
cx=$((200 + (72 - bw) / 2))
[ "$cx" -le 1 ] && [ "$bx" -le 1 ] && [ "$bx" -ge 0 ] && cx=$bx
[ "$bx $by" = "$cx $((300 + (72 - bh) / 2))" ] ||
  fail "the message box at $bx,$by (${bw}x$bh), expected centred on the icon at 200,300 (72x72)"
xdotool key Return
wait_for 20 "the message box to go" no_window quorvale-box

step "drags keep the icon and its title whole on the monitor under the pointer"
drag_icon_to 1823 300
wait_for 20 "the icon at the second monitor's right edge" sh -c "[ \"\$(xwininfo -id $icon | awk '/Absolute upper-left X/{print \$NF}')\" = 1752 ]"
drag_icon_to 1400 599
wait_for 20 "the icon above the second monitor's bottom" sh -c "[ \$(xwininfo -id $icon | awk '/Absolute upper-left Y/{print \$NF}') -lt 500 ]"
icon_geometry
read -r tx ty tw th <<<"$(geometry_of "$(window_of quorvale-title)")"
[ $((ty + th)) = 600 ] || fail "the title ends at $((ty + th)), not at the second monitor's bottom 600"
[ "$ty" = $((iy + 73)) ] || fail "the title is not right beneath the icon after the drag"

step "the status page twice as large, opened whole on its monitor"
drag_icon_to 100 100
icon_geometry
restore_asked=$(date +%s)
xdotool mousemove $((ix + 36)) $((iy + 36)) click --repeat 2 --delay 80 1
wait_for 20 "the restored window" has_window quorvale
# Twice the page's size as quorvale-cli draws it.
"$cli" icon --png "$work/page.png" --restored --settings "$settings"
read -r page_w page_h <<<"$(identify -format '%w %h' "$work/page.png")"
page_w=$((2 * page_w)) page_h=$((2 * page_h))
read -r px py pw ph <<<"$(geometry_of "$(window_of quorvale)")"
[ "$pw $ph" = "$page_w $page_h" ] || fail "the page is ${pw}x$ph, expected ${page_w}x$page_h"
# Asked for at 125,225, it would reach past the first monitor's right edge
# (and, with the page's lines, past its bottom): moved the least onto it,
# give or take the pixel the toolkit keeps from the monitor's edge.
lowest=$((768 - ph < 225 ? 768 - ph : 225))
[ "$px" -ge 0 ] && [ $((px + pw)) -le 1024 ] && [ "$py" -ge $((lowest - 1)) ] && [ $((py + ph)) -le 768 ] ||
  fail "the page at $px,$py is not whole on the first monitor as near as it can be to the height asked for"
wait_for 20 "the page's pixels to be the status page at scale 2" shows_scaled_picture page "$px" "$py" "$page_w" "$page_h" "$restore_asked"
open_menu $((px + 100)) $((py + 100)) 3
xdotool key n
wait_for 20 "the icon to come back" has_window quorvale-icon
icon=$(window_of quorvale-icon)

step "Move: an arrow key moves the icon 16 pixels at scale 2"
icon_geometry
open_menu $((ix + 36)) $((iy + 36))
xdotool key m
wait_for 20 "the Move to begin" shown_line "move|begin"
xdotool key Right Down Return
wait_for 20 "the Move to end" grep -q '^move|end|' "$log"
[ "$(last_line '^move|end|')" = "move|end|$((ix + 16))|$((iy + 16))" ] || fail "the Move ended with $(last_line '^move|end|')"

step "closing saves the icon's place in screen pixels"
icon_geometry
close_program
grep -qx "IconXPos=$ix" "$settings" && grep -qx "IconYPos=$iy" "$settings" ||
  fail "saved $(grep '^IconXPos\|^IconYPos' "$settings" | tr '\n' ' '), expected $ix,$iy"
grep -qx "IconScale=2" "$settings" || fail "IconScale was not kept: $(grep IconScale "$settings")"

step "without IconScale, Xft.dpi: 192 asks for scale 2"
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.antialias:\t1\nXft.dpi:\t192\n')"
write_settings "" 300 200
start_program
icon_geometry
[ "$ix $iy $iw $ih" = "300 200 72 72" ] || fail "icon at $ix,$iy size ${iw}x$ih, expected 300,200 72x72"
close_program
grep -qx "IconScale=" "$settings" || fail "IconScale was written as $(grep IconScale "$settings")"

echo "PASS (scale)"
