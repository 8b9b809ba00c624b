#!/usr/bin/env bash
# The program on a real X server, driven like a user with xdotool: the icon,
# its pixels and its clicks, the system menu and its greyed entries, the
# restored page, the three dialogs by the keyboard and a click (each drawn
# as it then saves), message boxes (centred on what they belong to, their text and
# caption whole), Move and Switch To, dragging past the screens' edges,
# help, a second start, the saved position and a saved position off every
# screen.
#
#   desktop_test.sh QUORVALE QUORVALE_CLI plain|openbox
#
# "plain" runs on a bare server with two monitors side by side (Xephyr with
# Xinerama, 1024x768 and 800x600, inside an Xvfb of its own); "openbox" on
# one 1024x768 Xvfb screen under a window manager. The program runs at a
# fixed moment (faketime; its clock runs on from there), and the program's
# log of what it showed (QUORVALE_FLTK_LOG) tells when each thing happened,
# so the test waits for events rather than for time. Pictures are compared
# exactly, with the moment the program drew them.
#
# Exit 77 (skipped) when Xvfb is not installed; the other tools are required
# (scripts/setup.sh test installs them all). The README's pictures of the
# desktop come from first_run_test.sh, tonight_test.sh and
# desktop_scale_test.sh.
set -euo pipefail

program_built=$(realpath "$1")
cli=$(realpath "$2")
mode=$3

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (scripts/setup.sh test installs it)"
  exit 77
fi
needed=(xdotool xwininfo xprop import convert compare identify faketime)
[ "$mode" = openbox ] && needed+=(openbox xmessage)
[ "$mode" = plain ] && needed+=(Xephyr)
# shellcheck source=tests/support/script_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/script_support.sh"
require_tools "${needed[@]}"
use_work_folder

log="$work/shown.log"
# shellcheck source=tests/desktop/desktop_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktop_support.sh"

fail() {
  echo "FAIL ($mode): $*"
  [ -f "$log" ] && sed 's/^/  shown: /' "$log"
  xwininfo -root -tree 2>/dev/null | grep -i quorvale | sed 's/^ */  window: /'
  exit 1
}
step() { echo "-- $*"; }

# --- The X server (start_x_server: script_support.sh); Xephyr shows its
# two monitors inside an Xvfb.
if [ "$mode" = plain ]; then
  start_x_server "$work" host Xvfb -screen 0 1900x800x24
  start_x_server "$work" xephyr Xephyr +xinerama -screen 1024x768 -screen 800x600 -noreset
  monitors=("0 0 1024 768" "1024 0 1824 600")  # left top right bottom
else
  start_x_server "$work" xvfb Xvfb -screen 0 1024x768x24
  monitors=("0 0 1024 768")
fi
if [ "$mode" = openbox ]; then
  # Windows mapped before openbox has finished starting are never managed:
  # its start-up command tells when it is ready.
  openbox --sm-disable --startup "touch $work/openbox.ready" >"$work/openbox.log" 2>&1 &
  pids+=($!)
  wait_for 20 "openbox to finish starting" test -f "$work/openbox.ready"
fi

# --- The program, copied into a folder of its own so that its help document
# is first missing and then found beside it.
mkdir -p "$work/bin"
cp "$program_built" "$work/bin/quorvale"
cp "$(dirname "$program_built")"/quorvale-*.so "$work/bin/"  # its modules
program="$work/bin/quorvale"
moment="2026-03-15 21:30:05"
export TZ=UTC
settings="$work/QUORVALE.INI"
# No first-run walk-through; always on top; the reverse rotation, so that
# Tab has a checked radio to find that is not its group's tab stop.
write_settings() {  # write_settings X Y BACKGROUND
  cat >"$settings" <<EOF
[Quorvale]
VersionMajor=3
VersionMinor=7
TimeZoneSelection=5
RBNormal=0
RBReverse=1
BackgroundSelection=$3
AlwaysOnTop=1
SaveIconPos=1
IconXPos=$1
IconYPos=$2
EOF
}

launched_ns=0
program_pid=0
wrapper_pid=0
start_program() {
  launched_ns=$(date +%s%N)
  # Lock places of its own: the single-instance lock of another run is not its own.
  (cd "$work" && QUORVALE_FLTK_LOG="$log" exec "$own_lock" "$work" faketime -f "@$moment" "$program") &
  wrapper_pid=$!
  pids+=("$wrapper_pid")
  # faketime runs the program as its child; both are ended at the end.
  wait_for 20 "the program to start" pgrep -x quorvale -P "$wrapper_pid"
  program_pid=$(pgrep -x quorvale -P "$wrapper_pid" | head -n1)
  pids=("$program_pid" "${pids[@]}")
}
end_program() {  # the program has been told to close: it ends with code 0
  wait_for 30 "the program to end" sh -c "! kill -0 $program_pid"
  local code=0
  wait "$wrapper_pid" || code=$?
  [ "$code" = 0 ] || fail "the program ended with code $code"
}

# The faked clock's reading for a real time in nanoseconds (whole seconds).
faked_at() {
  date -u -d "@$(($(date -u -d "$moment" +%s) + ($1 - launched_ns) / 1000000000))" '+%F %T'
}

setting() { grep -x "$1=.*" "$settings" | head -n1 | cut -d= -f2-; }
expect_setting() { [ "$(setting "$1")" = "$2" ] || fail "$1 is '$(setting "$1")', expected '$2'"; }

# The menu shown holds these entries in this order ("[...]" greyed, "-" a
# separator); entries the program adds later may stand between them.
menu_has_in_order() {
  local entry rest="|${menu_line#menu|}|"
  for entry in "$@"; do
    case "$rest" in
      *"|$entry|"*) rest="|${rest#*"|$entry|"}" ;;
      *) return 1 ;;
    esac
  done
}
# Waits until the window has the keyboard focus (the window manager gives it
# to a new window, the program itself on a bare server).
wait_focus_on() {  # wait_focus_on WINDOW WHAT
  wait_for 20 "the focus on $2" sh -c "[ \"\$(xdotool getwindowfocus)\" = $1 ]"
}

# --- Pictures. The program draws the icon and the page for the moment of its
# last refresh; quorvale-cli draws them for a given moment. A shown picture
# must equal, pixel for pixel, the one drawn for some second between the
# moment the program could have drawn it first and the moment it was
# captured (the program's clock is faked from a start known to a second).
# See-through pixels show the root window, black on both servers.
shown_equals_some_moment() {  # KIND(icon|page) X Y W H SINCE_NS: sets $matched_moment
  local kind=$1 x=$2 y=$3 w=$4 h=$5 since=$6
  local captured first last second picture
  import -window root -crop "${w}x$h+$x+$y" +repage "$work/shown.png"
  captured=$(date +%s%N)
  first=$(date -u -d "$(faked_at "$since")" +%s)
  last=$(date -u -d "$(faked_at "$captured")" +%s)
  for second in $(seq $((first - 2)) $((last + 2))); do
    picture="$work/expected.png"
    if [ "$kind" = page ]; then
      "$cli" icon --png "$picture" --restored --at "$(date -u -d "@$second" '+%F %T')" --settings "$settings"
    else
      "$cli" icon --png "$picture" --at "$(date -u -d "@$second" '+%F %T')" --settings "$settings"
      convert "$picture" -background black -alpha remove -alpha off "$picture"
    fi
    if [ "$(compare -metric AE "$work/shown.png" "$picture" null: 2>&1)" = 0 ]; then
      matched_moment=$(date -u -d "@$second" '+%F %T')
      return 0
    fi
  done
  return 1
}

# The dark pixels of the page's text lie on the four status lines' rows: a
# line drawn at y covers the 16 rows y..y+15 of the system font, at y = 1,
# 20, 40 and 60; every line has some, and no other row has any (the outline
# columns left out). The page is page_w x page_h pixels.
status_rows_exact() {
  convert "$work/shown.png" -crop "$((page_w - 2))x$((page_h - 2))+1+1" +repage -threshold 50% -type TrueColor -depth 8 txt:- |
    awk -F'[,:]' -v height="$page_h" 'NR > 1 && /#000000/ {dark[$2 + 1] = 1}
      END {
        # Line places 1, 20, 40, ... as many as the page holds (its last
        # line 9 pixels above its bottom). The first four lines are always
        # there; the rest only when they have something to say.
        places = int((height - 25) / 20) + 1
        top[1] = 1
        for (k = 2; k <= places; k++) top[k] = 20 * (k - 1)
        for (y = 1; y < height - 1; y++) {
          inside = 0
          for (k = 1; k <= places; k++) if (y >= top[k] && y < top[k] + 16) inside = k
          if (dark[y] && !inside) { print "row " y " has text outside the status lines"; bad = 1 }
          if (inside) any[inside] += dark[y]
        }
        for (k = 1; k <= 4; k++) if (!any[k]) { print "status line " k " is empty"; bad = 1 }
        # The optional lines are packed: none is empty below one that shows.
        for (k = 6; k <= places; k++) if (any[k] && !any[k - 1]) { print "status line " k - 1 " is empty above line " k; bad = 1 }
        exit bad
      }'
}

# --- The keyboard in dialogs. The program logs the control that has the
# focus ("focus|Template|id") whenever it changes.
focused() { last_line "^focus|$1|" | cut -d'|' -f3; }
# Presses a key and waits until the focus is on control `id`.
key_to_focus() {  # key_to_focus TEMPLATE KEY ID
  xdotool key "$2"
  wait_for 20 "$2 to take the focus to control $3 of $1" sh -c "[ \"\$(grep '^focus|$1|' '$log' | tail -n1 | cut -d'|' -f3)\" = $3 ]"
}
# Presses Tab until the focus is on one of the controls named.
tab_to() {  # tab_to TEMPLATE ID...
  local template=$1
  shift
  local _ before
  for _ in $(seq 40); do
    for id in "$@"; do [ "$(focused "$template")" = "$id" ] && return 0; done
    before=$(lines "^focus|$template|")
    xdotool key Tab
    wait_for 20 "Tab to move the focus in $template" more_lines "^focus|$template|" "$before"
  done
  fail "Tab never reached control(s) $* of $template"
}
# Walks a radio group with the arrow keys from the radio that has the focus:
# Right and Down go round the whole group in order and back (wrapping, never
# leaving it), Left and Up go back; then Right until `chosen` has the focus
# (and so its check). The group's ids are given in template order.
walk_group() {  # walk_group TEMPLATE CHOSEN ID...
  local template=$1 chosen=$2
  shift 2
  local ids=("$@") count=$# at=-1 i
  for i in "${!ids[@]}"; do [ "${ids[$i]}" = "$(focused "$template")" ] && at=$i; done
  [ $at -ge 0 ] || fail "the focus ($(focused "$template")) is not in the group ${ids[*]} of $template"
  for i in $(seq $count); do
    at=$(((at + 1) % count))
    key_to_focus "$template" $([ $((i % 2)) = 0 ] && echo Down || echo Right) "${ids[$at]}"
  done
  at=$(((at + count - 1) % count))
  key_to_focus "$template" Left "${ids[$at]}"
  at=$(((at + count - 1) % count))
  key_to_focus "$template" Up "${ids[$at]}"
  while [ "${ids[$at]}" != "$chosen" ]; do
    at=$(((at + 1) % count))
    key_to_focus "$template" Right "${ids[$at]}"
  done
}

# --- What a dialog shows against what Clear Skies saved. When a dialog
# closes the program logs the marks and chosen entries its widgets show
# ("marks|Template|id=value|..."; a list's value is the index of its entry);
# a picture of the dialog taken just before Enter shows each check box and
# radio button marked or clear.
ini_value() {  # ini_value SECTION KEY
  awk -F= -v section="[$1]" -v key="$2" '/^\[/ {inside = ($0 == section)} inside && $1 == key {print $2; exit}' "$settings"
}
# The controls a dialog's test compares, one row each: id, section, key, and
# for a check box or radio button its place in dialog units (x y height).
about_controls=(
  "111 Quorvale TimeZoneSelection" "122 Quorvale GRSLongitude" "119 Quorvale BackgroundSelection"
  "112 Quorvale DaylightSavingsTime 14 148 8"
  "153 Quorvale DST_RB_Manual 10 162 7" "150 Quorvale DST_RB_US 51 162 7"
  "151 Quorvale DST_RB_UK 76 162 7" "152 Quorvale DST_RB_Europe 100 162 7"
  "115 Quorvale Radio1 150 105 7" "116 Quorvale Radio2 202 105 7"
  "117 Quorvale Radio3 225 105 7" "118 Quorvale Radio4 246 105 7"
  "130 Quorvale AlwaysOnTop 150 138 10" "131 Quorvale SaveIconPos 150 149 10"
  "120 Quorvale RBNormal 152 177 6" "121 Quorvale RBReverse 227 177 6"
)
galisat_controls=(
  "200 GaliSat Radio1 5 27 7" "201 GaliSat Radio2 5 39 7" "202 GaliSat Radio3 5 51 7" "203 GaliSat Radio4 5 63 7"
  "280 GaliSat MoonSize1 120 33 10" "281 GaliSat MoonSize2 153 33 10"
  "282 GaliSat JupiterSize2 120 60 10" "283 GaliSat JupiterSize4 153 60 10"
  "270 GaliSat VPEarth 6 153 10" "271 GaliSat VPJupiter 88 153 10" "272 GaliSat VPOther 196 153 10"
)
site_controls=(
  "307 Quorvale RemindBeforeTransit 6 130 10" "309 Quorvale RemindMoonEvents 6 145 10"
  "311 Quorvale ShowInPanel 6 159 10"
)
# 1 when the box of the check box or radio button at X Y (height H, dialog
# units; 2 pixels each) in the picture holds a mark: its 12-pixel box sits
# 2 pixels in, centred on the height; a mark darkens the middle 4 x 4 pixels
# of it, which are white without one.
drawn_mark() {  # drawn_mark PICTURE X Y H
  local left=$(($2 * 2 + 6)) top=$(($3 * 2 + ($4 * 2 - 12) / 2 + 4)) dark
  dark=$(convert "$1" -crop "4x4+$left+$top" +repage -colorspace gray -threshold 25% \
    -format '%[fx:round(w * h * (1 - mean))]' info:)
  [ "$dark" -ge 4 ] && echo 1 || echo 0
}
expect_shown_as_saved() {  # expect_shown_as_saved TEMPLATE PICTURE ROW...
  local template=$1 picture=$2 marks row id section key x y h saved shown
  shift 2
  marks=$(last_line "^marks|$template|")
  [ -n "$marks" ] || fail "$template logged no marks when it closed"
  for row in "$@"; do
    read -r id section key x y h <<<"$row"
    saved=$(ini_value "$section" "$key")
    shown=$(grep -o "|$id=[-0-9]*" <<<"$marks" | cut -d= -f2)
    [ -n "$saved" ] || fail "$template: [$section] $key was not saved"
    [ "$shown" = "$saved" ] || fail "$template: control $id showed $shown while [$section] $key=$saved was saved"
    if [ -n "$x" ] && [ "$(drawn_mark "$picture" "$x" "$y" "$h")" != "$saved" ]; then
      fail "$template: control $id was drawn $([ "$saved" = 1 ] && echo clear || echo marked) while [$section] $key=$saved was saved"
    fi
  done
}

# --- Message boxes: centred on the window they belong to (moved the least
# onto its monitor), their text whole inside them, their caption whole.
# The place a W x H box centred on the window at AX AY (AW x AH) takes.
centred_on() {  # centred_on AX AY AW AH W H: prints x y
  local x=$(($1 + ($3 - $5) / 2)) y=$(($2 + ($4 - $6) / 2)) m
  m=$(monitor_holding "$1" "$2" $(($1 + 1)) $(($2 + 1)))
  read -r ml mt mr mb <<<"$m"
  x=$((x > mr - $5 ? mr - $5 : x)); x=$((x < ml ? ml : x))
  y=$((y > mb - $6 ? mb - $6 : y)); y=$((y < mt ? mt : y))
  echo "$x $y"
}
expect_box_centred_on() {  # expect_box_centred_on BOX WINDOW WHAT
  local bx by bw bh ax ay aw ah
  read -r bx by bw bh <<<"$(geometry_of "$1")"
  read -r ax ay aw ah <<<"$(geometry_of "$2")"
  [ "$bx $by" = "$(centred_on "$ax" "$ay" "$aw" "$ah" "$bw" "$bh")" ] ||
    fail "the message box at $bx,$by (${bw}x$bh), not centred on $3 at $ax,$ay (${aw}x$ah)"
}
# The text's dark pixels (grey, not the blue sign) keep a margin from the
# box's right edge and stay above the buttons (the OK button's top is the
# first row with a long unbroken dark line, its frame; text has gaps).
expect_text_inside_box() {  # expect_text_inside_box BOX
  local problem
  import -window "$1" "$work/box.png"
  problem=$(convert "$work/box.png" -depth 8 txt:- | awk -F'[,:() ]+' -v width="$(identify -format %w "$work/box.png")" '
    BEGIN {top = -1}
    NR > 1 && $3 < 96 && $4 < 96 && $5 < 96 {
      dark[$2, $1] = 1
      run = ($2 == lastY && $1 == lastX + 1) ? run + 1 : 1
      lastX = $1; lastY = $2
      if (run >= 60 && (top < 0 || $2 + 0 < top)) top = $2 + 0
    }
    END {
      if (top < 0) {print "no button found"; exit 1}
      for (key in dark) {
        split(key, at, SUBSEP)
        if (at[1] < top && at[2] >= width - 8) {print "text at the right edge, row " at[1]; exit 1}
        if (at[1] < top && at[1] >= top - 4) {print "text runs into the buttons, row " at[1]; exit 1}
      }
    }') || fail "message box: $problem"
}
# The caption in the window manager's title bar: its bright letters, cropped
# (left of the title's buttons, right of its window icon).
caption_letters() {  # caption_letters WINDOW PICTURE
  local x y w h l r t box
  read -r x y w h <<<"$(geometry_of "$1")"
  read -r l r t _ <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  import -window root -crop "$((w + l + r - 88))x$t+$((x - l + 24))+$((y - t))" +repage "$2"
  box=$(convert "$2" -colorspace gray -threshold 85% -format '%@' info:)
  convert "$2" -crop "$box" +repage "$2"
}
# Under openbox: the box's caption looks as that of a wide window of the
# same name (xmessage), letter for letter.
expect_whole_caption() {  # expect_whole_caption BOX CAPTION
  local reference
  caption_letters "$1" "$work/caption.png"
  xmessage -name quorvale-reference -title "$2" "A wide window for the caption's reference picture" &
  reference=$!
  wait_for 20 "the caption's reference window" has_window quorvale-reference
  wait_focus_on "$(window_of quorvale-reference)" "the caption's reference window"
  caption_letters "$(window_of quorvale-reference)" "$work/reference.png"
  kill "$reference"
  wait "$reference" 2>/dev/null || true
  [ "$(compare -metric AE "$work/caption.png" "$work/reference.png" null: 2>&1)" = 0 ] ||
    fail "the caption '$2' is not shown whole ($(identify -format %wx%h "$work/caption.png") of $(identify -format %wx%h "$work/reference.png") pixels)"
  wait_focus_on "$1" "the message box again"
}

# --- Places on the monitors.
monitor_holding() {  # monitor_holding L T R B: the monitor the rectangle lies whole in, or nothing
  local m
  for m in "${monitors[@]}"; do
    read -r ml mt mr mb <<<"$m"
    if [ "$1" -ge "$ml" ] && [ "$2" -ge "$mt" ] && [ "$3" -le "$mr" ] && [ "$4" -le "$mb" ]; then
      echo "$m"
      return
    fi
  done
}
# The icon and its title lie whole on one monitor, the title right beneath
# the icon; their places in ix iy tx ty tw th, the monitor in on_monitor.
icon_whole_on_a_monitor() {
  read -r ix iy _ _ <<<"$(geometry_of "$icon")"
  read -r tx ty tw th <<<"$(geometry_of "$(window_of quorvale-title)")"
  local left=$((tx < ix ? tx : ix)) right=$((tx + tw > ix + 36 ? tx + tw : ix + 36))
  on_monitor=$(monitor_holding "$left" "$iy" "$right" $((ty + th)))
  [ -n "$on_monitor" ] && [ "$ty" = $((iy + 37)) ]
}
expect_icon_whole_on_a_monitor() {
  wait_for 20 "the icon and its title whole on a monitor" icon_whole_on_a_monitor
}
icon_at() { [ "$(geometry_of "$icon" | cut -d' ' -f1-2)" = "$1 $2" ]; }

# ============================================================================
write_settings 200 300 $([ "$mode" = plain ] && echo 1 || echo 0)
if [ "$mode" = openbox ]; then
  xmessage -geometry +700+40 "Another program" &  # for Switch To
  pids+=($!)
  wait_for 20 "xmessage" has_window xmessage
fi
start_program

step "the icon appears at its saved place, above other windows, on every workspace"
wait_for 20 "the icon window" has_window quorvale-icon
icon=$(window_of quorvale-icon)
wait_for 20 "the icon title" has_window quorvale-title
title=$(window_of quorvale-title)
read -r x y w h <<<"$(geometry_of "$icon")"
[ "$x $y $w $h" = "200 300 36 36" ] || fail "icon at $x,$y size ${w}x$h, expected 200,300 36x36"
for window in "$icon" "$title"; do
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "not above other windows at start-up"
  # Every workspace: the desktop 0xFFFFFFFF (openbox keeps it so rather than as a state).
  xprop -id "$window" _NET_WM_DESKTOP | grep -q 4294967295 || fail "not on every workspace"
done
if [ "$mode" = openbox ]; then
  [ "$(xdotool getwindowfocus)" != "$icon" ] || fail "the icon took the focus when it appeared"
fi

step "the icon's pixels are the program's picture"
wait_for 20 "the icon's pixels to equal the picture" shown_equals_some_moment icon 200 300 36 36 "$launched_ns"

step "a click opens the system menu, with the entries that cannot apply greyed"
open_menu 218 318
switch_to='S&witch To...'
[ "$mode" = plain ] && switch_to='[S&witch To...]'  # no window manager, no task list
menu_has_in_order "&About Quorvale..." - "&Galilean Satellites" "Observing &Site..." - "GRS &Transit Times" - "&Help" - "&Move" \
  "[Mi&nimize]" - "&Close" - "$switch_to" || fail "the menu shown was $menu_line"

step "its mnemonic T restores the window; the page is the status lines of its moment, exactly"
# The page's size, as quorvale-cli draws it.
"$cli" icon --png "$work/page.png" --restored --settings "$settings"
read -r page_w page_h <<<"$(identify -format '%w %h' "$work/page.png")"
restore_asked=$(date +%s%N)
xdotool key t
wait_for 20 "the restored window" has_window quorvale
restored=$(window_of quorvale)
read -r x y w h <<<"$(geometry_of "$restored")"
[ "$w $h" = "$page_w $page_h" ] || fail "restored window ${w}x$h, expected ${page_w}x$page_h"
[ "$mode" = openbox ] || [ "$x $y" = "125 225" ] || fail "restored window at $x,$y, expected 125,225"
wait_for 20 "the icon to go" no_window quorvale-icon
wait_for 20 "the status page" shown_equals_some_moment page "$x" "$y" "$page_w" "$page_h" "$restore_asked"
echo "   the page drawn for $matched_moment"
problem=$(status_rows_exact) || fail "status lines: $problem"

step "on the page, GRS Transit Times is greyed and cannot be chosen; Minimize brings the icon back"
open_menu $((x + 100)) $((y + 100)) 3
menu_has_in_order "&About Quorvale..." - "&Galilean Satellites" "Observing &Site..." - "[GRS &Transit Times]" - "&Help" - "&Move" \
  "Mi&nimize" - "&Close" - "$switch_to" || fail "the page's menu was $menu_line"
xdotool key t
sleep 0.5
has_window quorvale || fail "the greyed entry restored the window again"
if [ "$mode" = openbox ]; then
  close_menu
  xdotool windowminimize "$restored"
else
  xdotool key n
fi
wait_for 20 "the icon to come back" has_window quorvale-icon
icon=$(window_of quorvale-icon)
wait_for 20 "the restored window to go" no_window quorvale

step "a second start shows its message box, a named dialog window, and ends"
before=$(lines '^message|')
(cd "$work" && QUORVALE_FLTK_LOG="$work/second.log" exec "$own_lock" "$work" "$program") &
second_pid=$!
pids+=("$second_pid")
wait_for 20 "the second start's message box" has_window quorvale-box
box=$(window_of quorvale-box)
xprop -id "$box" WM_NAME | grep -qF '"Quorvale: Oops!"' || fail "the message box is named $(xprop -id "$box" WM_NAME)"
xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG || fail "the message box is no dialog window"
grep -qxF 'message|Quorvale: Oops!|Already loaded' "$work/second.log" || fail "the second start said $(cat "$work/second.log")"
wait_focus_on "$box" "the message box"
[ "$mode" = openbox ] && expect_whole_caption "$box" "Quorvale: Oops!"
xdotool key Return
wait_for 20 "the second start to end" sh -c "! kill -0 $second_pid"
code=0
wait "$second_pid" || code=$?
[ "$code" = 1 ] || fail "the refused second start ended with code $code, not 1"

step "the end of the session ends a start that waits on its message box"
before=$(lines '^message|')
(cd "$work" && QUORVALE_FLTK_LOG="$work/third.log" exec "$own_lock" "$work" "$program") &
third_pid=$!
pids+=("$third_pid")
wait_for 20 "the third start's message box" has_window quorvale-box
kill -TERM "$third_pid"
wait_for 20 "SIGTERM to end the third start" sh -c "! kill -0 $third_pid"
code=0
wait "$third_pid" || code=$?
[ "$code" = 1 ] || fail "the third start ended with code $code after SIGTERM, not 1"

step "the settings dialog, by the keyboard alone: beside the icon, every radio of every group"
open_menu 218 318
xdotool key a
wait_for 20 "the settings dialog" has_window quorvale-dialog
dialog=$(window_of quorvale-dialog)
shown_line "dialog|AboutBox" || fail "the dialog shown was not AboutBox"
xprop -id "$dialog" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG || fail "the dialog is no dialog window"
xprop -id "$dialog" WM_NAME | grep -qF '"Quorvale"' || fail "the dialog is named $(xprop -id "$dialog" WM_NAME)"
read -r dx dy dw dh <<<"$(geometry_of "$dialog")"
want_x=$((236 + 8))
[ $((want_x + dw)) -le 1024 ] || want_x=$((200 - 8 - dw))
want_y=$((300 + dh <= 768 ? 300 : 768 - dh))
[ "$dx $dy" = "$want_x $want_y" ] || fail "the dialog at $dx,$dy, expected beside the icon at $want_x,$want_y"
wait_focus_on "$dialog" "the settings dialog"
wait_for 20 "the focus on the title edit" sh -c "[ \"\$(grep '^focus|AboutBox|' '$log' | tail -n1 | cut -d'|' -f3)\" = 113 ]"
xdotool key ctrl+a type "Seen from Io"
xdotool mousemove $((dx + 14 * 2 + 6)) $((dy + 148 * 2 + 8)) click 1  # daylight saving off, by the mouse
wait_for 20 "the click to focus the daylight-saving box" sh -c "[ \"\$(grep '^focus|AboutBox|' '$log' | tail -n1 | cut -d'|' -f3)\" = 112 ]"
tab_to AboutBox 153 150 151 152
walk_group AboutBox 151 153 150 151 152               # daylight saving: UK
tab_to AboutBox 122
xdotool type 42                                       # the spot's longitude, by typing on the closed list
tab_to AboutBox 115 116 117 118
walk_group AboutBox 115 115 116 117 118               # the interval: back to Real-Time
tab_to AboutBox 119
[ "$mode" = openbox ] && xdotool key Down             # background: Black -> Transparent
tab_to AboutBox 130
xdotool key space                                     # always on top: off
tab_to AboutBox 120 121
[ "$(focused AboutBox)" = 121 ] || fail "Tab entered the rotation group at $(focused AboutBox), not at its checked radio"
walk_group AboutBox 120 120 121                       # rotation: Normal
key_to_focus AboutBox shift+Tab 131                   # back to the check boxes
xdotool key Escape  # ignored: the dialog closes only through Clear Skies
sleep 0.3
has_window quorvale-dialog || fail "Escape closed the dialog"
import -window "$dialog" "$work/about.png"            # every change made: what the user sees
xdotool key Return
wait_for 20 "the dialog to close" shown_line "dialog-closed|AboutBox"
expect_shown_as_saved AboutBox "$work/about.png" "${about_controls[@]}"
expect_setting IconTitle "Seen from Io"
expect_setting DaylightSavingsTime 0
expect_setting GRSLongitude 42
expect_setting DST_RB_US 0
expect_setting DST_RB_UK 1
expect_setting Radio1 1
expect_setting Radio4 0
expect_setting BackgroundSelection 1
expect_setting AlwaysOnTop 0
expect_setting RBNormal 1
expect_setting RBReverse 0
wait_for 20 "the icon's new title" sh -c "xprop -id $icon WM_NAME | grep -q 'Seen from Io'"
wait_for 20 "the icon no longer above others" sh -c "! xprop -id $icon _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"

step "the satellites dialog, by the keyboard alone; Space after the arrows types nothing"
open_menu 218 318
xdotool key g
wait_for 20 "the satellites dialog" shown_line "dialog|GaliSat"
wait_focus_on "$(window_of quorvale-dialog)" "the satellites dialog"
wait_for 20 "the focus on the checked placement radio" sh -c "[ \"\$(grep '^focus|GaliSat|' '$log' | tail -n1 | cut -d'|' -f3)\" = 201 ]"
walk_group GaliSat 200 200 201 202 203
tab_to GaliSat 280 281
walk_group GaliSat 281 280 281                        # moon size: 2
xdotool key space                                     # on the radio, not into Io's red
tab_to GaliSat 282 283
walk_group GaliSat 283 282 283                        # Jupiter's size: 4
tab_to GaliSat 270 271 272
walk_group GaliSat 271 270 271 272                    # above Jupiter: only the moons, 90
key_to_focus GaliSat Tab 260                          # every change made: what the user sees
import -window "$(window_of quorvale-dialog)" "$work/galisat.png"
settings_changed=$(date +%s%N)
xdotool key Return
wait_for 20 "the dialog to close" shown_line "dialog-closed|GaliSat"
expect_shown_as_saved GaliSat "$work/galisat.png" "${galisat_controls[@]}"
for pair in Radio3=1 Radio1=0 MoonSize2=1 JupiterSize4=1 VPJupiter=1 InclineAngle=90 Io_Red=255; do
  grep -qx "$pair" "$settings" || fail "GaliSat: expected $pair, have $(grep "^${pair%=*}=" "$settings" | tr '\n' ' ')"
done

step "the see-through icon that shows only the moons takes clicks on its whole square and its title"
wait_for 20 "the icon's pixels to show only the moons" shown_equals_some_moment icon 200 300 36 36 "$settings_changed"
for point in "218 318" "201 301" "234 334" "201 334"; do
  open_menu $point
  close_menu
done
read -r tx ty tw th <<<"$(geometry_of "$(window_of quorvale-title)")"
open_menu $((tx + tw / 2)) $((ty + th / 2))
close_menu
before=$(lines '^menu|')
xdotool mousemove $((tx + tw / 2)) $((ty + th / 2)) click --repeat 2 --delay 80 1
wait_for 20 "a double-click on the title to restore" has_window quorvale
[ "$(lines '^menu|')" = "$before" ] || fail "the double-click opened the menu"
restored=$(window_of quorvale)
read -r x y _ _ <<<"$(geometry_of "$restored")"
open_menu $((x + 100)) $((y + 100)) 3
xdotool key n
wait_for 20 "the icon to come back" has_window quorvale-icon
icon=$(window_of quorvale-icon)

step "the observing site dialog, by the keyboard; a refused latitude's message centred on the dialog, whole"
open_menu 218 318
xdotool key s
wait_for 20 "the observing site dialog" shown_line "dialog|ObservingSite"
site_dialog=$(window_of quorvale-dialog)
wait_focus_on "$site_dialog" "the observing site dialog"
wait_for 20 "the focus on the latitude" sh -c "[ \"\$(grep '^focus|ObservingSite|' '$log' | tail -n1 | cut -d'|' -f3)\" = 301 ]"
xdotool key ctrl+a type 100
key_to_focus ObservingSite Tab 302
xdotool key ctrl+a type 10
before=$(lines '^message|')
xdotool key Return
wait_for 20 "the latitude's message" more_lines '^message|' "$before"
last_line '^message|' | grep -q 'it must lie between -90 and 90' || fail "the latitude's message was $(last_line '^message|')"
wait_for 20 "the latitude's message box" has_window quorvale-box
box=$(window_of quorvale-box)
wait_focus_on "$box" "the latitude's message"
expect_box_centred_on "$box" "$site_dialog" "the observing site dialog"
expect_text_inside_box "$box"
xdotool key Return
wait_for 20 "the message to go" no_window quorvale-box
wait_focus_on "$site_dialog" "the observing site dialog again"
tab_to ObservingSite 301
xdotool key ctrl+a type 45
tab_to ObservingSite 307
xdotool key space                                     # no reminder before a transit
tab_to ObservingSite 309
xdotool key space                                     # reminders of the moons' events
key_to_focus ObservingSite Tab 311                    # the panel: left as it is
key_to_focus ObservingSite Tab 1                      # every change made: what the user sees
import -window "$site_dialog" "$work/site.png"
xdotool key Return
wait_for 20 "the dialog to close" shown_line "dialog-closed|ObservingSite"
expect_shown_as_saved ObservingSite "$work/site.png" "${site_controls[@]}"
expect_setting RemindBeforeTransit 0
expect_setting RemindMoonEvents 1

step "Move: the arrow keys move the icon until Enter; Escape puts it back"
open_menu 218 318
xdotool key m
wait_for 20 "the Move to begin" shown_line "move|begin"
xdotool key Right Right Right Down Down Return
wait_for 20 "the Move to end" grep -q '^move|end|' "$log"
[ "$(last_line '^move|end|')" = "move|end|224|316" ] || fail "the Move ended with $(last_line '^move|end|')"
wait_for 20 "the icon at 224,316" icon_at 224 316
open_menu 242 334
xdotool key m
wait_for 20 "the second Move to begin" sh -c "[ \$(grep -c '^move|begin' '$log') = 2 ]"
xdotool key Left Left Up Escape
wait_for 20 "the Move to be called off" shown_line "move|cancel"
wait_for 20 "the icon back at 224,316" icon_at 224 316

step "Switch To"
if [ "$mode" = openbox ]; then
  open_menu 242 334
  xdotool key w
  wait_for 20 "the task list" grep -q '^tasklist|' "$log"
  last_line '^tasklist|' | tr '|' '\n' | grep -qx xmessage || fail "the task list was $(last_line '^tasklist|')"
  list=$(window_of quorvale-tasks)
  wait_focus_on "$list" "the task list"
  xprop -id "$list" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG || fail "the task list is no dialog window"
  for _ in 1 2 3 4 5 6; do
    [ "$(last_line '^tasklist-chosen|')" = "tasklist-chosen|xmessage" ] && break
    xdotool key Down
    sleep 0.2
  done
  xdotool key Return
  wait_for 20 "the switch" shown_line "switched|xmessage"
  wait_for 20 "xmessage to be the active window" sh -c "[ \"\$(xdotool getactivewindow)\" = \"$(window_of xmessage)\" ]"
fi

step "help: a message names the document it looked for; with the document beside the program, it shows"
open_menu 242 334
xdotool key h
wait_for 20 "the help message" grep -q '^message|Quorvale Help|' "$log"
grep -qF "$work/bin/quorvale.html" "$log" || fail "the help message did not name $work/bin/quorvale.html"
wait_for 20 "the help message's window" has_window quorvale-box
box=$(window_of quorvale-box)
wait_focus_on "$box" "the help message"
expect_box_centred_on "$box" "$icon" "the icon"
expect_text_inside_box "$box"
xdotool key Return
wait_for 20 "the help message to go" no_window quorvale-box
cp "$(dirname "$program_built")/quorvale.html" "$work/bin/quorvale.html"
open_menu 242 334
xdotool key h
wait_for 20 "the help document" shown_line "help|$work/bin/quorvale.html"
wait_for 20 "the help viewer" has_window quorvale-help
viewer=$(window_of quorvale-help)
read -r hx hy hw hh <<<"$(geometry_of "$viewer")"
xdotool mousemove $((hx + hw / 2)) $((hy + hh / 2))  # on a bare server the focus follows the pointer
[ "$mode" = openbox ] && wait_focus_on "$viewer" "the help viewer"
xdotool key Escape  # its own key: it closes
wait_for 20 "the help viewer to close" no_window quorvale-help

step "drags keep the icon and its title whole on the monitor that holds the pointer"
drag_icon_to 0 300                                   # past the left edge
wait_for 20 "the icon at the left edge" sh -c "xwininfo -id $icon | grep -q 'Absolute upper-left X:  0$'"
expect_icon_whole_on_a_monitor
drag_icon_to 300 0                                   # past the top
wait_for 20 "the icon at the top" sh -c "xwininfo -id $icon | grep -q 'Absolute upper-left Y:  0$'"
expect_icon_whole_on_a_monitor
drag_icon_to 300 767                                 # past the bottom
wait_for 20 "the icon above the bottom edge" sh -c "[ \$(xwininfo -id $icon | awk '/Absolute upper-left Y/{print \$NF}') -gt 600 ]"
expect_icon_whole_on_a_monitor
[ $((ty + th)) = 768 ] || fail "the title ends at $((ty + th)), not at the bottom edge 768"
if [ "$mode" = plain ]; then
  drag_icon_to 1823 300                              # onto the second monitor, past its right edge
  wait_for 20 "the icon at the second monitor's right edge" icon_at 1788 282
  expect_icon_whole_on_a_monitor
  [ "$on_monitor" = "${monitors[1]}" ] || fail "the icon is on the monitor $on_monitor"
  drag_icon_to 1500 767                              # below the second monitor, off every monitor
  wait_for 20 "the icon above the second monitor's bottom" sh -c "[ \$(xwininfo -id $icon | awk '/Absolute upper-left Y/{print \$NF}') -lt 600 ]"
  expect_icon_whole_on_a_monitor
  [ $((ty + th)) = 600 ] || fail "the title ends at $((ty + th)), not at the second monitor's bottom 600"
else
  drag_icon_to 1023 300                              # past the right edge
  wait_for 20 "the icon at the right edge" icon_at 988 282
  expect_icon_whole_on_a_monitor
fi
read -r last_x last_y _ _ <<<"$(geometry_of "$icon")"

step "closing saves the icon's place"
open_menu $((last_x + 18)) $((last_y + 18))
xdotool key c
end_program
expect_setting IconXPos "$last_x"
expect_setting IconYPos "$last_y"

step "a saved place off every monitor is shown on the nearest one, and kept as it was"
write_settings 1500 700 1
start_program
wait_for 20 "the icon window" has_window quorvale-icon
icon=$(window_of quorvale-icon)
wait_for 20 "the icon title" has_window quorvale-title
expect_icon_whole_on_a_monitor
if [ "$mode" = plain ]; then
  # Below the second monitor: moved up onto it, the title at its bottom edge.
  [ "$on_monitor" = "${monitors[1]}" ] || fail "the icon is on the monitor $on_monitor"
  [ "$ix $((ty + th))" = "1500 600" ] || fail "the icon at $ix,$iy, its title ending at $((ty + th)); expected 1500 and 600"
else
  # Right of the screen: moved left to its edge, at its height.
  [ "$ix $iy" = "988 700" ] || fail "the icon at $ix,$iy, expected 988,700"
fi
open_menu $((ix + 18)) $((iy + 18))
xdotool key c
end_program
expect_setting IconXPos 1500
expect_setting IconYPos 700

echo "PASS ($mode)"
