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
