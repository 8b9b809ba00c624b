#!/usr/bin/env bash
# The program on a real X server (Xvfb), driven like a user with xdotool:
# the icon and its pixels, the system menu, the restored page, minimising,
# the settings dialog, always-on-top, dragging and the saved position.
#
#   desktop_test.sh QUORVALE QUORVALE_CLI plain|openbox
#
# "openbox" runs it under a window manager, "plain" on the bare server.
# Exit 77 (skipped) when Xvfb is not installed; the other tools are required
# (scripts/setup.sh test installs them all). Set QUORVALE_DESKTOP_SHOTS to a
# folder to keep pictures of the icon and the dialog there.
set -euo pipefail

program=$(realpath "$1")
cli=$(realpath "$2")
mode=$3

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (scripts/setup.sh test installs it)"
  exit 77
fi
needed=(xdotool xwininfo xprop import convert compare faketime)
[ "$mode" = openbox ] && needed+=(openbox)
for tool in "${needed[@]}"; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh test)"; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($mode): $*"
  [ -f "$work/shown.log" ] && sed 's/^/  shown: /' "$work/shown.log"
  xwininfo -root -tree 2>/dev/null | grep -i quorvale | sed 's/^ */  window: /'
  exit 1
}
step() { echo "-- $*"; }

# Runs a command until it succeeds; fails after `seconds`.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -ge $deadline ] && fail "timed out after ${seconds}s waiting for: $what"
    sleep 0.1
  done
}

# --- The X server, on a display number it picks itself.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
wait_for 10 "Xvfb to report its display" test -s "$work/display"
export DISPLAY=":$(head -n1 "$work/display")"
wait_for 10 "the X server to answer" xwininfo -root
if [ "$mode" = openbox ]; then
  # Windows mapped before openbox has finished starting are never managed:
  # its start-up command tells when it is ready.
  openbox --sm-disable --startup "touch $work/openbox.ready" >"$work/openbox.log" 2>&1 &
  pids+=($!)
  wait_for 10 "openbox to finish starting" test -f "$work/openbox.ready"
fi

# --- Settings: no first-run walk-through, the icon at a saved place. The
# bare server runs the see-through background (the shape), openbox the black.
background=1
[ "$mode" = openbox ] && background=0
cat >"$work/QUORVALE.INI" <<EOF
[Quorvale]
VersionMajor=3
VersionMinor=7
BackgroundSelection=$background
SaveIconPos=1
IconXPos=200
IconYPos=300
EOF

# --- The program at a fixed moment (the clock runs on from there).
moment="2026-03-15 21:30:05"
export TZ=UTC
launched=$(date +%s)
# Its own runtime folder: the single-instance lock of another run is not its own.
(cd "$work" && XDG_RUNTIME_DIR="$work" QUORVALE_FLTK_LOG="$work/shown.log" exec faketime -f "@$moment" "$program") &
wrapper_pid=$!
pids+=("$wrapper_pid")
# faketime runs the program as its child; both are ended at the end.
wait_for 5 "the program to start" pgrep -P "$wrapper_pid"
program_pid=$(pgrep -P "$wrapper_pid" | head -n1)
pids=("$program_pid" "${pids[@]}")

# The moment the faked clock shows now.
faked_now() {
  date -u -d "@$(($(date -u -d "$moment" +%s) + $(date +%s) - launched))" '+%F %T'
}
window_of() { xdotool search --onlyvisible --classname "^$1$" 2>/dev/null | head -n1; }
has_window() { [ -n "$(window_of "$1")" ]; }
no_window() { [ -z "$(window_of "$1")" ]; }
geometry_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
                           /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}
shown_line() { grep -qxF -- "$1" "$work/shown.log"; }
open_menu() {
  local before
  before=$(grep -c '^menu|' "$work/shown.log" || true)
  xdotool mousemove "$1" "$2" click "${3:-1}"
  wait_for 5 "the system menu" sh -c "[ \$(grep -c '^menu|' '$work/shown.log') -gt $before ]"
  sleep 0.2
}

step "the icon appears at its saved place"
wait_for 10 "the icon window" has_window quorvale-icon
icon=$(window_of quorvale-icon)
read -r x y w h <<<"$(geometry_of "$icon")"
[ "$x $y $w $h" = "200 300 36 36" ] || fail "icon at $x,$y size ${w}x$h, expected 200,300 36x36"
if [ "$mode" = openbox ]; then
  focused=$(xdotool getwindowfocus)
  [ "$focused" != "$icon" ] || fail "the icon took the focus when it appeared"
fi

step "the icon's pixels are the program's picture for that moment"
"$cli" icon --png "$work/expected.png" --at "$moment" --settings "$work/QUORVALE.INI" ||
  fail "quorvale-cli could not paint the icon"
# See-through pixels show the bare server's black root window.
convert "$work/expected.png" -background black -alpha remove -alpha off "$work/expected.rgb.png"
icon_matches() {
  import -window root -crop 36x36+200+300 +repage "$work/icon.png" &&
    [ "$(compare -metric AE "$work/icon.png" "$work/expected.rgb.png" null: 2>&1)" = 0 ]
}
wait_for 5 "the icon's pixels to equal the picture" icon_matches

step "a click opens the system menu with its entries"
open_menu 218 318
expected_menu='menu|&About Quorvale...|-|&Galilean Satellites|Observing &Site...|-|GRS &Transit Times|-|&Help|-|&Move|Mi&nimize|-|&Close|-|S&witch To...'
shown_line "$expected_menu" || fail "the menu shown was not the fifteen entries"
if [ -n "${QUORVALE_DESKTOP_SHOTS:-}" ] && [ "$mode" = openbox ]; then
  import -window root -crop 260x200+120+292 +repage "$QUORVALE_DESKTOP_SHOTS/desktop_menu.png"
fi

step "its mnemonic T restores the window with the status page"
xdotool key t
wait_for 5 "the restored window" has_window quorvale
restored=$(window_of quorvale)
read -r x y w h <<<"$(geometry_of "$restored")"
[ "$w $h" = "450 225" ] || fail "restored window ${w}x$h, expected 450x225"
[ "$mode" = openbox ] || [ "$x $y" = "125 225" ] || fail "restored window at $x,$y, expected 125,225"
wait_for 3 "the icon to go" no_window quorvale-icon
page_matches() {
  "$cli" icon --png "$work/page.png" --restored --at "$(faked_now)" --settings "$work/QUORVALE.INI" &&
    import -window root -crop "450x225+$x+$y" +repage "$work/shown_page.png" &&
    # The clock line's seconds may differ; a wrong page differs everywhere.
    [ "$(compare -metric AE "$work/shown_page.png" "$work/page.png" null: 2>&1)" -lt 600 ]
}
wait_for 5 "the status page" page_matches

step "minimising brings the icon back"
if [ "$mode" = openbox ]; then
  xdotool windowminimize "$restored"
else
  open_menu $((x + 100)) $((y + 100)) 3
  xdotool key n
fi
wait_for 5 "the icon to come back" has_window quorvale-icon
icon=$(window_of quorvale-icon)
wait_for 3 "the restored window to go" no_window quorvale

step "the settings dialog takes a typed title and always-on-top"
open_menu 218 318
xdotool key a
wait_for 5 "the settings dialog" has_window quorvale-dialog
dialog=$(window_of quorvale-dialog)
read -r dx dy dw dh <<<"$(geometry_of "$dialog")"
[ "$dw $dh" = "546 474" ] || fail "dialog ${dw}x$dh, expected 546x474 (2 pixels per unit)"
shown_line "dialog|AboutBox" || fail "the dialog shown was not AboutBox"
if [ -n "${QUORVALE_DESKTOP_SHOTS:-}" ] && [ "$mode" = openbox ]; then
  import -window root -crop "${dw}x$dh+$dx+$dy" +repage "$QUORVALE_DESKTOP_SHOTS/desktop_dialog.png"
fi
# The title edit lies at (7,104) dialog units, the always-on-top box at (150,138).
xdotool mousemove $((dx + 14 + 100)) $((dy + 208 + 8)) click 1
xdotool key ctrl+a type "Seen from Io"
xdotool mousemove $((dx + 300 + 8)) $((dy + 276 + 10)) click 1
sleep 0.3
xdotool key Escape  # ignored: the dialog closes only through Clear Skies
sleep 0.3
[ -n "$(window_of quorvale-dialog)" ] || fail "Escape closed the dialog"
xdotool key Return
wait_for 5 "the dialog to close" shown_line "dialog-closed|AboutBox"
grep -qx "IconTitle=Seen from Io" "$work/QUORVALE.INI" || fail "the typed title was not saved"
grep -qx "AlwaysOnTop=1" "$work/QUORVALE.INI" || fail "always-on-top was not saved"
wait_for 5 "the icon's new title" sh -c "xprop -id $icon WM_NAME | grep -q 'Seen from Io'"
wait_for 5 "_NET_WM_STATE_ABOVE on the icon" sh -c "xprop -id $icon _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
if [ -n "${QUORVALE_DESKTOP_SHOTS:-}" ] && [ "$mode" = openbox ]; then
  import -window root -crop 120x64+158+286 +repage "$work/shot.png"
  convert "$work/shot.png" -scale 200% "$QUORVALE_DESKTOP_SHOTS/desktop_icon.png"
fi

step "a drag moves the icon and closing saves its place"
xdotool mousemove 218 318 mousedown 1
for point in "225 325" "260 360" "320 420" "368 468"; do
  sleep 0.05
  xdotool mousemove $point
done
sleep 0.1
xdotool mouseup 1
wait_for 5 "the icon at its new place" sh -c "xwininfo -id $icon | grep -q 'Absolute upper-left X:  350'"
read -r x y w h <<<"$(geometry_of "$icon")"
[ "$x $y" = "350 450" ] || fail "icon dragged to $x,$y, expected 350,450"
sleep 0.5  # past the double-click time of the drag's release
open_menu 368 468
xdotool key c
wait_for 10 "the program to end" sh -c "! kill -0 $program_pid"
code=0
wait "$wrapper_pid" || code=$?
[ "$code" = 0 ] || fail "the program ended with code $code"
grep -qx "IconXPos=350" "$work/QUORVALE.INI" && grep -qx "IconYPos=450" "$work/QUORVALE.INI" ||
  fail "the dragged position was not saved: $(grep IconPos "$work/QUORVALE.INI" | tr '\n' ' ')"

echo "PASS ($mode)"
