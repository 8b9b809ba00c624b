#!/usr/bin/env bash
# The program on a terminal: an 80 x 30 pseudo-terminal of tmux, with a shell
# in it, driven by keys like a user and read back from the screen.
#
#   terminal_tmux_test.sh QUORVALE QUORVALE_CLI CRASH_PROBE CASE
#
# Cases:
#   first_run    a first run in an empty folder, by keys alone: the welcome,
#                a time zone, a GRS longitude, Io's colour and the observing
#                site filled in from the time zone, which the settings file
#                then holds (with the title ~V) and the next run shows
#   reminder     started 10 minutes before an observable transit: the
#                reminder stands whole above the key line, the icon and its
#                title stay where they were, and a key clears it
#   status_text  at a fixed moment (faketime): r shows the status lines as
#                quorvale-cli status prints them, m brings the icon back, no
#                key leaves a second copy of the icon
#   resize       the picture gives way to the title in a narrow terminal and
#                comes back when it widens; the page's text wraps
#   quit, sigterm, interrupt, crash
#                the terminal is given back as it was (its modes, the normal
#                screen, the cursor) after q, SIGTERM, Ctrl+C and an exception
#                in a dialog procedure
# Exit 77 (skipped) when tmux is not installed, or for the cases that need
# faketime when it is missing or the program is a sanitizer build (whose
# runtime does not survive faketime).
set -euo pipefail
# Columns of the screen are characters: the script reads UTF-8 as such.
export LC_ALL=C.UTF-8

program=$(realpath "$1")
cli=$(realpath "$2")
probe=$(realpath "$3")
case=$4

if ! command -v tmux >/dev/null; then
  echo "SKIP: tmux is not installed (scripts/setup.sh test installs it)"
  exit 77
fi
if [ "$case" = status_text ] || [ "$case" = resize ] || [ "$case" = reminder ]; then
  if ! command -v faketime >/dev/null; then
    echo "SKIP: faketime is not installed (scripts/setup.sh test installs it)"
    exit 77
  fi
  if [[ "$(ldd "$program")" == *libasan* ]]; then
    echo "SKIP: the sanitizer runtime does not run under faketime"
    exit 77
  fi
fi

work=$(mktemp -d)
mkdir "$work/run"
socket="quorvale-test-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
# The shell in the pane may still be on its way out when the server is gone.
cleanup() {
  tmux_ kill-server 2>/dev/null || true
  local i
  for i in $(seq 50); do
    rm -rf "$work" 2>/dev/null && break
    sleep 0.1
  done
}
trap cleanup EXIT

screen() { tmux_ capture-pane -p -t t; }
row() { tmux_ capture-pane -p -t t -S "$1" -E "$1"; }
key_line() { row 29; }
fail() {
  echo "FAIL ($case): $*"
  echo "--- the screen:"
  screen | sed 's/^/  |/'
  exit 1
}
step() { echo "-- $*"; }

# Waits (up to 10 s) until the command succeeds.
wait_until() {
  local what=$1
  shift
  local deadline=$((SECONDS + 10))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -ge $deadline ] && fail "timed out waiting for: $what"
    sleep 0.05
  done
}
# (Tests read whole captures rather than pipe them into grep -q, which may
# end the capture early, a failure under pipefail.)
shows() { [[ "$(screen)" == *"$1"* ]]; }
shows_not() { [[ "$(screen)" != *"$1"* ]]; }
# A screen being drawn may be read half done: what a test reads waits until
# two captures a moment apart agree.
snapshot() { echo "$(screen)|$(tmux_ display -p -t t '#{cursor_x},#{cursor_y}')"; }
settled() {
  local first
  first=$(snapshot)
  sleep 0.03
  [ "$(snapshot)" = "$first" ]
}
wait_for() {
  wait_until "\"$1\" on the screen" shows "$1"
  wait_until "the screen to settle" settled
}
keys() { tmux_ send-keys -t t "$@"; }
type_text() { tmux_ send-keys -t t -l -- "$1"; }
cursor_x() { tmux_ display -p -t t '#{cursor_x}'; }
cursor_y() { tmux_ display -p -t t '#{cursor_y}'; }
# The text under the cursor up to the end of the row.
at_cursor() {
  local line
  line=$(row "$(cursor_y)")
  echo "${line:$(cursor_x)}"
}
heading() { key_line | cut -d: -f1; }
# Presses a key and waits until the screen changed and settled.
press() {
  local before
  before=$(snapshot)
  keys "$1"
  wait_until "the screen to change after $1" changed_from "$before"
  wait_until "the screen to settle" settled
}
changed_from() { [ "$(snapshot)" != "$1" ]; }
half_blocks() {
  local capture
  capture=$(screen)
  grep -c '▀' <<<"$capture" || true
}
icon_rows() { [ "$(half_blocks)" -eq "$1" ]; }

# A shell in the pseudo-terminal, in the folder run/ of its own.
start_shell() {
  tmux_ new-session -d -s t -x 80 -y 30 -c "$work/run" \
    "env -i HOME='$work' PATH='$PATH' TERM=tmux-256color LANG=C.UTF-8 TZ=America/New_York \
     XDG_RUNTIME_DIR='$work' QUORVALE_BACKEND=headless PS1='ready\$ ' HISTFILE=/dev/null \
     bash --norc --noprofile"
  wait_for 'ready$'
  tmux_ resize-window -t t -x 80 -y 30 2>/dev/null || true
}
# Runs a command line in the shell; the program's exit status lands in
# ../status, the terminal's modes after it in ../stty.after.
run_in_shell() {
  rm -f "$work/status" "$work/stty.after"
  # stty.after appears whole (renamed into place), so that it is never read half written.
  type_text "stty -g > ../stty.before; clear; $1; echo \$? > ../status; stty -g > ../stty.part; mv ../stty.part ../stty.after"
  keys Enter
}
ended() { [ -s "$work/status" ] && [ -s "$work/stty.after" ]; }
# The terminal as the shell had it: the same modes, the normal screen, the cursor.
expect_terminal_given_back() {
  wait_until "the program to end" ended
  cmp -s "$work/stty.before" "$work/stty.after" ||
    fail "terminal modes differ: $(cat "$work/stty.before") / $(cat "$work/stty.after")"
  [ "$(tmux_ display -p -t t '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
  [ "$(tmux_ display -p -t t '#{cursor_flag}')" = 1 ] || fail "the cursor is hidden"
  wait_for 'ready$'
}

write_settings() {
  printf '[Quorvale]\nVersionMajor=3\nVersionMinor=7\n' >"$work/run/QUORVALE.INI"
}

moment="1994-07-16 16:00:00"
run_at_moment() { run_in_shell "faketime --exclude-monotonic -f '$moment' '$program'"; }
cli_status() { (cd "$work/run" && TZ=America/New_York "$cli" status --at "$moment"); }

# Tabs until the focused control satisfies the test; fails after 40 tabs.
tab_until() {
  local what=$1
  shift
  local n
  for n in $(seq 40); do
    "$@" && return 0
    press Tab
  done
  fail "Tab never reached $what"
}
focus_is_list_matching() { [ "$(heading)" = List ] && [[ "$(at_cursor)" =~ $1 ]]; }
focus_is_button() { [ "$(heading)" = Button ]; }
cursor_on() { [[ "$(at_cursor)" == "$1"* ]]; }
# The focused edit stands in the frame whose caption is at (frame_x, frame_y).
focus_is_edit_below() {
  [ "$(heading)" = Edit ] && [ "$(cursor_y)" -gt "$frame_y" ] &&
    [ "$(cursor_x)" -ge "$frame_x" ] && [ "$(cursor_x)" -lt $((frame_x + 14)) ]
}

case "$case" in
first_run)
  start_shell
  run_in_shell "'$program'"
  step "the welcome names the settings file and waits for OK"
  wait_for "Welcome to Quorvale!"
  wait_for "$work/run/QUORVALE.INI"
  [ -e "$work/run/QUORVALE.INI" ] && fail "the file exists before the dialogs"
  keys Enter
  step "the settings dialog: a time zone by typing, a longitude"
  wait_for "Quorvale - Version 3.7"
  # A first run shows the computer's own zone in the list.
  tab_until "the time-zone list" focus_is_list_matching "Computer's time zone|[0-9]:00 "
  press Enter
  wait_for "type to find"  # the list is open
  type_text "- 8"
  press Enter
  wait_until "the zone list to show - 8:00 PST" cursor_on "- 8:00 PST"
  tab_until "the longitude list" focus_is_list_matching '^[0-9]+ +▼'
  press Enter
  type_text "42"
  press Enter
  wait_until "the longitude list to show 42" cursor_on "42 "
  tab_until "the button" focus_is_button
  press Enter
  step "the satellites dialog: Io's colour"
  wait_for "The Four Galilean Satellites"
  frame_y=$(awk '/Io:/ { print NR - 1; exit }' <<<"$(screen)")
  frame_x=$(row "$frame_y" | sed 's/Io:.*//' | wc -m)
  frame_x=$((frame_x - 1))
  tab_until "Io's red" focus_is_edit_below
  type_text 200
  keys Tab
  type_text 100
  keys Tab
  type_text 50
  keys Enter
  step "the observing site, filled in from the computer's time zone"
  wait_for "Observing Site"
  wait_for "40.7142"
  wait_for "near New York, from your time zone"
  keys Enter
  step "the icon, and the file holds the choices"
  wait_for "r page"
  wait_until "the icon in 18 rows" icon_rows 18
  file="$work/run/QUORVALE.INI"
  grep -qx 'IconTitle=~V' "$file" || fail "no IconTitle=~V in $(cat "$file")"
  grep -qx 'SiteLatitude=40.7142' "$file" && grep -qx 'SiteLongitude=-74.0064' "$file" ||
    fail "the site is not in $(cat "$file")"
  grep -qx 'GRSLongitude=42' "$file" || fail "no GRSLongitude=42 in $(cat "$file")"
  grep -qx 'Io_Red=200' "$file" && grep -qx 'Io_Green=100' "$file" && grep -qx 'Io_Blue=50' "$file" ||
    fail "Io's colour is not in $(cat "$file")"
  grep -q '^TimeZoneSelection=' "$file" || fail "no zone in $(cat "$file")"
  keys q
  expect_terminal_given_back
  [ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status")"
  step "the next run shows the zone and the longitude chosen"
  run_in_shell "'$program'"
  wait_for "r page"
  keys a
  wait_for "Quorvale - Version 3.7"
  tab_until "the zone list showing the zone chosen" focus_is_list_matching '^- 8:00 PST'
  tab_until "the longitude list showing 42" focus_is_list_matching '^42 +▼'
  tab_until "the button" focus_is_button
  press Enter
  wait_for "r page"
  keys q
  expect_terminal_given_back
  ;;

status_text)
  write_settings
  start_shell
  run_at_moment
  wait_for "r page"
  expected=$(cli_status)
  title=$(sed -n 's/^Icon title: //p' <<<"$expected")
  step "r: the status lines as quorvale-cli status prints them"
  keys r
  wait_for "$title"
  wait_for "Current Meridian"
  # Every line of the page (all that quorvale-cli prints before the title),
  # then an empty line and the title.
  lines=$(grep -vc '^Icon title: ' <<<"$expected")
  for i in $(seq "$lines"); do
    want=$(sed -n "${i}p" <<<"$expected")
    got=$(row $((i - 1)) | sed 's/ *$//')
    [ "$got" = "$want" ] || fail "line $i: '$got', quorvale-cli: '$want'"
  done
  [ "$(row $((lines + 1)) | sed 's/ *$//')" = "$title" ] || fail "the title under the page: $(row $((lines + 1)))"
  step "m: the icon comes back, one copy of it"
  keys m
  wait_for '▀'
  shows_not "Current Meridian" || fail "the page stays on the screen"
  keys r m r m m x
  wait_for '▀'
  wait_for 'No command on "x"'
  [ "$(half_blocks)" -eq 18 ] || fail "$(half_blocks) rows of picture: a second copy of the icon"
  [ "$(grep -cF -- "$title" <<<"$(screen)")" -eq 1 ] || fail "the title shows more than once"
  keys q
  expect_terminal_given_back
  ;;

resize)
  write_settings
  start_shell
  run_at_moment
  wait_for "r page"
  title=$(cli_status | sed -n 's/^Icon title: //p')
  [ "$(half_blocks)" -eq 18 ] || fail "no icon at 80 x 30"
  step "narrow: the title alone"
  tmux_ resize-window -t t -x 30 -y 15
  wait_until "the picture to give way" shows_not '▀'
  wait_for "${title:0:20}"
  step "the page's text wraps in 30 columns"
  keys r
  wait_for "Current Meridian"
  for word in $(cli_status | head -n 4); do
    shows "$word" || fail "'$word' of the status lines is not on the narrow screen"
  done
  step "wide again: the icon comes back"
  keys m
  tmux_ resize-window -t t -x 80 -y 30
  wait_until "the icon at 80 x 30" icon_rows 18
  keys q
  expect_terminal_given_back
  ;;

reminder)
  # New York's sky, the shipped measurement of the spot, reminders 15 minutes
  # ahead; started 10 minutes before the first observable transit of a day.
  printf '%s\n' '[Quorvale]' VersionMajor=3 VersionMinor=7 'IconTitle=~V' TimeZoneSelection=25 GRSLongitude=91 \
    GRSMeasuredOn=2026-06-01 GRSDriftPerMonth=1.75 SiteLatitude=40.71 SiteLongitude=-74.01 'SiteName=New York' \
    RemindBeforeTransit=1 RemindMinutes=15 >"$work/run/QUORVALE.INI"
  listed=$(cd "$work/run" && TZ=America/New_York "$cli" transits --from 2026-12-13 --days 1 --observable)
  transit=$(grep -o '[0-9][0-9]:[0-9][0-9] (' <<<"$listed" | head -n1 | cut -c1-5)
  [ -n "$transit" ] || fail "no observable transit on 2026-12-13: $listed"
  moment=$(TZ=America/New_York date -d "2026-12-13 $transit 10 minutes ago" '+%Y-%m-%d %H:%M:%S')
  start_shell
  run_at_moment
  step "the reminder on the lines above the key line, the view whole"
  wait_for "Observable transit at $transit:"
  wait_for "r page"
  [ "$(half_blocks)" -eq 18 ] || fail "$(half_blocks) rows of picture: the view is not whole"
  [[ "$(row 0)" == *"▀"* ]] || fail "the picture does not start at the top: the screen scrolled"
  [[ "$(row 18)" == *"bservable transit"* ]] || fail "the title is not under the icon: $(row 18)"
  [[ "$(key_line)" == "r page"* ]] || fail "the key line is gone: $(key_line)"
  # The reminder's rows, read from the key line upwards, make its whole text.
  shown=""
  for r in 28 27 26; do
    line=$(row $r | sed 's/ *$//')
    [ -z "$line" ] && break
    shown="$line${shown:+ $shown}"
  done
  want="Observable transit at $transit: The Great Red Spot crosses Jupiter's central meridian at $transit, in 10 minutes. Jupiter stands [0-9]+° high."
  [[ "$shown" =~ ^$want$ ]] || fail "the reminder reads: '$shown'"
  step "a key clears it; the view stays whole"
  press r
  wait_for "Current Meridian"
  shows_not "The Great Red Spot crosses" || fail "the reminder stays after a key"
  press m
  wait_until "the icon in 18 rows" icon_rows 18
  keys q
  expect_terminal_given_back
  [ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status")"
  ;;

quit | sigterm | interrupt)
  write_settings
  start_shell
  run_in_shell "sh -c 'echo \$\$ > ../pid; exec \"\$0\"' '$program'"
  wait_for "r page"
  [ "$(tmux_ display -p -t t '#{alternate_on}')" = 1 ] || fail "the program is not on the alternate screen"
  case "$case" in
  quit) keys q ;;
  sigterm) kill -TERM "$(cat "$work/pid")" ;;
  interrupt) keys C-c ;;
  esac
  expect_terminal_given_back
  [ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status")"
  ;;

crash)
  start_shell
  run_in_shell "'$probe'"
  wait_for "Press Enter to fail"
  keys Enter
  expect_terminal_given_back
  [ "$(cat "$work/status")" != 0 ] || fail "the probe ended without a failure"
  wait_for "quorvale: the dialog procedure failed"
  ;;

*)
  echo "unknown case $case"
  exit 2
  ;;
esac
echo "PASS ($case)"
