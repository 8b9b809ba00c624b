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

# start_xvfb_openbox: an Xvfb screen of 1024 x 768 on a display number it
# picks itself (DISPLAY is set to it), with openbox on it, waited for until
# both are ready. The script's $work holds their logs.
start_xvfb_openbox() {
  exec 3>"$work/xvfb.display"
  Xvfb -screen 0 1024x768x24 -displayfd 3 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  exec 3>&-
  wait_for 20 "Xvfb to report its display" test -s "$work/xvfb.display"
  export DISPLAY=":$(head -n1 "$work/xvfb.display")"
  wait_for 20 "the X server to answer" xwininfo -root
  openbox --sm-disable --startup "touch $work/openbox.ready" >"$work/openbox.log" 2>&1 &
  pids+=($!)
  wait_for 20 "openbox to finish starting" test -f "$work/openbox.ready"
}
