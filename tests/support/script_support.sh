# shellcheck shell=bash
# What the test and benchmark scripts share; sourced. The sourcing script
# defines fail() (how it reports a failure) and its own cleanup, which calls
# stop_processes.

# Runs a command with single-instance lock places of the test's own:
# "$own_lock" WORK COMMAND...
own_lock="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/own_lock_places.sh"

# The processes a script starts in the background: each one's pid is added
# here, and all are stopped when the script ends.
pids=()

stop_processes() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}

# require_tools TOOL...: fails naming the first tool that is not installed.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh test)"; exit 1; }
  done
}

# use_work_folder: a folder of the script's own in $work; when the script
# ends, the processes it started are stopped and the folder is removed.
use_work_folder() {
  work=$(mktemp -d)
  trap 'stop_processes; rm -rf "$work"' EXIT
}

# wait_for SECONDS WHAT COMMAND...: runs the command until it succeeds; fails
# naming WHAT after SECONDS.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -ge $deadline ] && fail "timed out after ${seconds}s waiting for: $what"
    sleep 0.05
  done
}

# start_x_server WORK NAME SERVER ARGS...: starts an X server (Xvfb, Xephyr)
# on a display number it picks itself, its log in WORK/NAME.log, and waits
# until it answers; exports DISPLAY. xwininfo must be installed.
start_x_server() {
  local work=$1 name=$2
  shift 2
  exec 3>"$work/$name.display"
  "$@" -displayfd 3 -nolisten tcp >"$work/$name.log" 2>&1 &
  pids+=($!)
  exec 3>&-
  wait_for 20 "$name to report its display" test -s "$work/$name.display"
  DISPLAY=":$(head -n1 "$work/$name.display")"
  export DISPLAY
  wait_for 20 "the X server to answer" xwininfo -root
}

# start_openbox WORK: openbox on $DISPLAY, once it has finished starting
# (windows mapped before that are never managed).
start_openbox() {
  openbox --sm-disable --startup "touch $1/openbox.ready" >"$1/openbox.log" 2>&1 &
  pids+=($!)
  wait_for 20 "openbox to finish starting" test -f "$1/openbox.ready"
}

# start_session_bus DIR: a session bus of the script's own, which starts no
# services on demand (an installed panel or notification service would
# otherwise be started by the first call for it); exports
# DBUS_SESSION_BUS_ADDRESS.
start_session_bus() {
  local dir=$1
  cat >"$dir/bus.conf" <<BUS
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>session</type><listen>unix:tmpdir=$dir</listen>
<policy context="default"><allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/></policy></busconfig>
BUS
  dbus-daemon --config-file="$dir/bus.conf" --nofork --print-address=1 >"$dir/bus.address" 2>"$dir/bus.err" &
  pids+=($!)
  wait_for 20 "the session bus" test -s "$dir/bus.address"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$dir/bus.address")
  export DBUS_SESSION_BUS_ADDRESS
}

# start_panel_watcher DIR WATCHER [OPTIONS...]: the tests' stand-in panel
# (tests/panel/panel_watcher) on the session bus; what it says goes to
# DIR/watcher.out, commands to DIR/watcher.in (a pipe a sleeper keeps open,
# so that each command may open and close it). Sets watcher_pid and keeper_pid.
start_panel_watcher() {
  local dir=$1 watcher=$2
  shift 2
  : >"$dir/watcher.out"
  rm -f "$dir/watcher.in"
  mkfifo "$dir/watcher.in"
  sleep 100000 >"$dir/watcher.in" &
  keeper_pid=$!
  pids+=("$keeper_pid")
  "$watcher" "$@" <"$dir/watcher.in" >"$dir/watcher.out" 2>"$dir/watcher.err" &
  watcher_pid=$!
  pids+=("$watcher_pid")
  wait_for 20 "the stand-in panel to own its name" grep -q " watcher-ready" "$dir/watcher.out"
}
