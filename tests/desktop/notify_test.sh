#!/usr/bin/env bash
# Reminders on the desktop: started ten minutes before the viewing window of
# a transit the observing site can see opens, the program hands its reminder at once to the
# session's notification service (dunst, on a session bus of the test's
# own); with no service on the bus it says once on standard error that
# reminders cannot be shown, and goes on; with a service that takes the call
# and never answers (dbus-test-tool's black hole) the icon keeps ticking and
# SIGTERM ends the program at once, while the call still hangs.
#
#   notify_test.sh QUORVALE QUORVALE_CLI
#
# Exit 77 (skipped) when Xvfb is not installed; the other tools are required
# (scripts/setup.sh test installs them all).
set -euo pipefail

program=$(realpath "$1")
cli=$(realpath "$2")

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (scripts/setup.sh test installs it)"
  exit 77
fi
# shellcheck source=tests/support/script_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/script_support.sh"
require_tools dbus-run-session dbus-monitor dbus-send dbus-test-tool dunst dunstctl faketime xwininfo
use_work_folder

fail() {
  echo "FAIL: $*"
  for file in "$work"/*.err; do [ -f "$file" ] && sed "s|^|  $(basename "$file"): |" "$file"; done
  exit 1
}

# --- The X server, on a display number it picks itself.
start_x_server "$work" xvfb Xvfb -screen 0 1024x768x24

# --- New York's sky, the shipped measurement of the spot, reminders 15
# minutes ahead.
export TZ=America/New_York
cat >"$work/QUORVALE.INI" <<EOF
[Quorvale]
VersionMajor=3
VersionMinor=7
TimeZoneSelection=25
GRSLongitude=91
GRSMeasuredOn=2026-06-01
GRSDriftPerMonth=1.75
SiteLatitude=40.71
SiteLongitude=-74.01
SiteName=New York
RemindBeforeTransit=1
RemindMinutes=15
EOF
first=$("$cli" transits --from 2026-12-13 --days 1 --observable --settings "$work/QUORVALE.INI")
transit=$(grep -o '[0-9][0-9]:[0-9][0-9] (' <<<"$first" | head -n1 | cut -c1-5)
seen=$(grep -o 'seen [0-9][0-9]:[0-9][0-9]' <<<"$first" | head -n1 | cut -c6-10)
[ -n "$transit" ] && [ -n "$seen" ] || fail "no observable transit on 2026-12-13: $first"
start=$(date -d "2026-12-13 $seen 10 minutes ago" '+%Y-%m-%d %H:%M:%S')
summary="Observable transit at $transit"

# A session bus that starts no services on demand (the installed dunst
# would otherwise be started for the first notification).
cat >"$work/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$work</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF

# Runs the program on a session bus of its own; `with_service` starts dunst
# first. The program ends when `until` succeeds (or after 60 s).
run_on_bus() {  # run_on_bus NAME with_service|without_service UNTIL
  cat >"$work/$1.sh" <<EOF
set -u
cd "$work"
if [ "$2" = with_service ]; then
  dunst >"$work/$1.dunst" 2>&1 &
  until dunstctl is-paused >/dev/null 2>&1; do sleep 0.05; done
fi
"$own_lock" "$work" faketime -f "@$start" "$program" 2>"$work/$1.err" &
program=\$!
for i in \$(seq 1200); do
  $3 && break
  sleep 0.05
done
$3 || echo "timed out" >>"$work/$1.err"
[ "$2" = with_service ] && { dunstctl close-all; dunstctl history >"$work/$1.history"; }
# faketime runs the program as its child and hands on its exit code.
pkill -TERM -P \$program
wait \$program
echo \$? >"$work/$1.code"
[ "$2" = with_service ] && dunstctl is-paused >/dev/null && kill %1
exit 0
EOF
  dbus-run-session --config-file="$work/bus.conf" -- bash "$work/$1.sh" >"$work/$1.out" 2>&1
}

echo "-- with a notification service, the reminder comes at once"
run_on_bus shown with_service '[ "$(dunstctl count displayed)" -gt 0 ]'
grep -q "timed out" "$work/shown.err" && fail "no notification reached dunst"
grep -qF "\"$summary\"" "$work/shown.history" || fail "dunst's history has no \"$summary\": $(cat "$work/shown.history")"
# The window opens 50 minutes before the transit: an hour (and the transit's
# seconds) after the start.
grep -qE "in 6[01] minutes; seen $seen" "$work/shown.history" ||
  fail "the reminder does not say \"in 60 minutes; seen $seen\": $(cat "$work/shown.history")"
grep -qF '"Quorvale"' "$work/shown.history" || fail "the notification does not name Quorvale as its sender"
[ "$(cat "$work/shown.code")" = 0 ] || fail "the program ended with code $(cat "$work/shown.code")"
[ ! -s "$work/shown.err" ] || fail "the program complained: $(cat "$work/shown.err")"

echo "-- without one, a single line on standard error, and the program goes on"
run_on_bus unshown without_service "[ -s '$work/unshown.err' ]"
grep -q "timed out" "$work/unshown.err" && fail "nothing said that the reminder could not be shown"
[ "$(grep -c . "$work/unshown.err")" = 1 ] || fail "standard error was: $(cat "$work/unshown.err")"
grep -qF "no notification service answers" "$work/unshown.err" || fail "standard error was: $(cat "$work/unshown.err")"
[ "$(cat "$work/unshown.code")" = 0 ] || fail "the program ended with code $(cat "$work/unshown.code")"

echo "-- with a service that never answers, the icon ticks on and SIGTERM ends the program at once"
# The clock runs a minute a second (the title changes every second at the
# 1-second interval); timers and time-outs keep real time.
printf 'Radio1=0\nRadio2=1\n' >>"$work/QUORVALE.INI"
cat >"$work/hung.sh" <<EOF
set -u
cd "$work"
fail() { echo "\$*" >>"$work/hung.fail"; }
titles() { grep -c '^title|' "$work/hung.log" 2>/dev/null || true; }
owner() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetNameOwner string:org.freedesktop.Notifications >/dev/null 2>&1
}
dbus-test-tool black-hole --session --name=org.freedesktop.Notifications &
until owner; do sleep 0.05; done
dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications'" >"$work/hung.monitor" 2>&1 &
until [ -s "$work/hung.monitor" ]; do sleep 0.05; done
FAKETIME_DONT_FAKE_MONOTONIC=1 QUORVALE_FLTK_LOG="$work/hung.log" "$own_lock" "$work" \
  faketime -f "@$start x60" "$program" 2>"$work/hung.err" &
program=\$!
for i in \$(seq 600); do grep -q 'member=Notify' "$work/hung.monitor" && break; sleep 0.05; done
grep -q 'member=Notify' "$work/hung.monitor" || fail "no call reached the service"
# The icon ticks while the service holds the call (the notifier gives it up
# after 5 s and then says so on standard error).
seen=\$(titles)
for i in \$(seq 600); do [ "\$(titles)" -ge \$((seen + 2)) ] && break; sleep 0.05; done
[ "\$(titles)" -ge \$((seen + 2)) ] || fail "the icon did not tick while the call hung"
[ -s "$work/hung.err" ] && fail "the call was given up before the icon ticked twice: \$(cat "$work/hung.err")"
before=\$(date +%s%N)
pkill -TERM -P \$program
wait \$program
echo \$? >"$work/hung.code"
echo \$(( (\$(date +%s%N) - before) / 1000000 )) >"$work/hung.ms"
# It ended while the call still hung: the notifier had not given it up.
[ -s "$work/hung.err" ] && fail "the program ended only after the call was given up: \$(cat "$work/hung.err")"
kill %1 %2
exit 0
EOF
dbus-run-session --config-file="$work/bus.conf" -- bash "$work/hung.sh" >"$work/hung.out" 2>&1
[ -s "$work/hung.fail" ] && fail "$(cat "$work/hung.fail") $(cat "$work/hung.out")"
[ "$(cat "$work/hung.code")" = 0 ] || fail "the program ended with code $(cat "$work/hung.code")"
echo "SIGTERM ended the program in $(cat "$work/hung.ms") ms while the notification hung"

echo "PASS"
