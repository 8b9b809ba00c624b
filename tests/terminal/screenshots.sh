#!/usr/bin/env bash
# The README's pictures of the terminal view: a first run of the program in
# an empty folder, in an 80 x 30 tmux pane at a fixed moment in New York
# (faketime), captured with its colours and rendered by ansi_png; and the
# icon and the status page as quorvale-cli draws them from the settings that
# first run saved.
#
#   tests/terminal/screenshots.sh [BUILD_FOLDER] [OUTPUT_FOLDER]
#
# Defaults: build/default and docs/. Writes terminal_dialog.png (the settings
# dialog with the time-zone list open), terminal_site.png (the observing site
# dialog, filled in from the time zone), terminal.png (the icon and the key
# line), terminal_page.png (the status page as text), icon.png (the icon, six
# times enlarged) and status-page.png (the page, twice).
set -euo pipefail
export LC_ALL=C.UTF-8
source_folder=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(realpath "${1:-$source_folder/build/default}")
out=$(realpath "${2:-$source_folder/docs}")
program="$build/quorvale"
cli="$build/quorvale-cli"
renderer="$build/tests/terminal/ansi_png"
for tool in tmux faketime; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/setup.sh test)"; exit 1; }
done
[ -x "$program" ] && [ -x "$cli" ] && [ -x "$renderer" ] || { echo "build quorvale, quorvale-cli and ansi_png first"; exit 1; }

work=$(mktemp -d)
socket="quorvale-shots-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
moment="2026-12-12 21:00:00"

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
   QUORVALE_BACKEND=headless faketime --exclude-monotonic -f '$moment' '$program'"
tmux_ resize-window -t t -x 80 -y 30 2>/dev/null || true
# The first run: the welcome, the settings dialog (its zone list opened),
# the satellites dialog, the observing site, each confirmed as it stands.
wait_for "Welcome to Quorvale!"
tmux_ send-keys -t t Enter
wait_for "Quorvale - Version 3.7"
tmux_ send-keys -t t Tab Enter
wait_for "Computer's time zone"
shot terminal_dialog.png
tmux_ send-keys -t t Escape  # the list closed
wait_for "Enter open"
tmux_ send-keys -t t BTab Enter  # back to the title, then "Clear Skies"
wait_for "The Four Galilean Satellites"
tmux_ send-keys -t t Enter
wait_for "near New York, from your time zone"
shot terminal_site.png
tmux_ send-keys -t t Enter
wait_for "r page"
shot terminal.png
tmux_ send-keys -t t r
wait_for "Current Meridian"
shot terminal_page.png
tmux_ send-keys -t t q
# The icon and the page from the settings the first run saved.
for _ in $(seq 100); do [ -s "$work/QUORVALE.INI" ] && ! tmux_ has-session -t t 2>/dev/null && break; sleep 0.05; done
TZ=America/New_York "$cli" icon --png "$out/icon.png" --at "$moment" --scale 6 --settings "$work/QUORVALE.INI"
echo "wrote $out/icon.png"
TZ=America/New_York "$cli" icon --png "$out/status-page.png" --restored --at "$moment" --scale 2 --settings "$work/QUORVALE.INI"
echo "wrote $out/status-page.png"
