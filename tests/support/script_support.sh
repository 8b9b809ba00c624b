# shellcheck shell=bash
# What the test and benchmark scripts share; sourced. The sourcing script
# defines fail() (how it reports a failure) and its own cleanup, which calls
# stop_processes.

# The processes a script starts in the background: each one's pid is added
# here, and all are stopped when the script ends.
pids=()

stop_processes() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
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
