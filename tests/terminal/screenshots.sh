#!/usr/bin/env bash
# The README's pictures of the terminal view: the program in an 80 x 30 tmux
# pane at a fixed moment (faketime), captured with its colours and rendered
# by ansi_png.
#
#   tests/terminal/screenshots.sh [BUILD_FOLDER] [OUTPUT_FOLDER]
#
# Defaults: build/default and docs/. Writes terminal.png (the icon and the
# key line), terminal_dialog.png (the settings dialog with the time-zone
# list open), terminal_site.png (the observing site dialog),
# terminal_page.png (the status page as text) and terminal_tonight.png (the
# Tonight page).
set -euo pipefail
export LC_ALL=C.UTF-8
source_folder=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(realpath "${1:-$source_folder/build/default}")
out=$(realpath "${2:-$source_folder/docs}")
program="$build/quorvale"
renderer="$build/tests/terminal/ansi_png"
for tool in tmux faketime; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/setup.sh test)"; exit 1; }
done
[ -x "$program" ] && [ -x "$renderer" ] || { echo "build quorvale and ansi_png first"; exit 1; }

work=$(mktemp -d)
socket="quorvale-shots-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
# The computer's zone (New York) and the shipped measurement of the spot.
printf '[Quorvale]\nVersionMajor=3\nVersionMinor=7\nTimeZoneSelection=25\nGRSLongitude=91\nGRSMeasuredOn=2026-06-01\nGRSDriftPerMonth=1.75\n' >"$work/QUORVALE.INI"

shows() { [[ "$(tmux_ capture-pane -p -t t)" == *"$1"* ]]; }
wait_for() {
  local deadline=$((SECONDS + 10))
  until shows "$1"; do
    [ $SECONDS -ge $deadline ] && { echo "timed out waiting for $1"; exit 1; }
    sleep 0.05
  done
}
shot() {
  tmux_ capture-pane -e -p -t t | "$renderer" "$out/$1"
  echo "wrote $out/$1"
}

tmux_ new-session -d -s t -x 80 -y 30 -c "$work" \
  "env -i PATH='$PATH' TERM=tmux-256color LANG=C.UTF-8 TZ=America/New_York XDG_RUNTIME_DIR='$work' \
   QUORVALE_BACKEND=headless faketime --exclude-monotonic -f '2026-12-12 21:00:00' '$program'"
tmux_ resize-window -t t -x 80 -y 30 2>/dev/null || true
wait_for "r page"
shot terminal.png
tmux_ send-keys -t t a
wait_for "Quorvale - Version 3.7"
tmux_ send-keys -t t Tab Enter
wait_for "Computer's time zone"
shot terminal_dialog.png
tmux_ send-keys -t t Escape  # the list closed
wait_for "Enter open"
tmux_ send-keys -t t BTab Enter  # back to the title, then "Clear Skies"
wait_for "r page"
tmux_ send-keys -t t s
wait_for "Observing Site"
shot terminal_site.png
tmux_ send-keys -t t Escape
wait_for "r page"
tmux_ send-keys -t t r
wait_for "Current Meridian"
shot terminal_page.png
tmux_ send-keys -t t o
wait_for "Tonight: Esc close"
shot terminal_tonight.png
tmux_ send-keys -t t Escape
wait_for "r page"
tmux_ send-keys -t t q
