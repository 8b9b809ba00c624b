#!/usr/bin/env bash
# Writes the list of the functions the program runs from its start through
# its rest (src/shell/resident_functions.txt), which the linker lays out
# together at the head of the program's code. A page of code that a start
# touches stays resident while the program runs, and the kernel maps a whole
# 64 kB around every page touched: spread over the program, a start's few
# hundred functions keep nearly all of its code resident; side by side they
# keep a third of it.
#
#   bench/order_functions.sh [QUORVALE]   (default: build/default/quorvale)
#   ORDER_SECONDS=70                      (each run's length; more than a
#                                          minute, so that a Real-Time tick
#                                          is in it)
#
# Runs the program under callgrind on an Xvfb server of its own, in the
# "Real-Time" mode at the moment bench/idle.sh measures (an evening with
# Jupiter up) and in the 1-second animation on an afternoon (the Sun up: the
# observing window's searches), each with xclock's window coming and going
# meanwhile, and writes every function of the program either run executed,
# by its symbol name, the costliest first. It takes about three minutes.
# Run it again after a change of what a start or a tick runs, and commit the
# list with the change; a function missing from the list still works, it
# only lies elsewhere (bench/compare.sh's resident memory shows what that
# costs; tests/package/code_layout_test.sh fails when a tenth of the list is
# gone).
# Needs Xvfb, xclock, faketime and valgrind (scripts/setup.sh test).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$(realpath "${1:-$top/build/default/quorvale}")"
seconds="${ORDER_SECONDS:-70}"
list="$top/src/shell/resident_functions.txt"

# shellcheck source=tests/support/script_support.sh
source "$top/tests/support/script_support.sh"
fail() {
  echo "order_functions.sh: $*" >&2
  exit 1
}
require_tools Xvfb xwininfo xclock faketime valgrind callgrind_annotate
[ -x "$program" ] || fail "no program at $program"
use_work_folder
start_x_server "$work" xvfb Xvfb -screen 0 1024x768x24
export TZ=America/New_York

# profile NAME MOMENT RADIOS: one run of the program under callgrind from
# the local MOMENT on, its profile in WORK/NAME.callgrind.
profile() {
  local name=$1 moment=$2 radios=$3 dir="$work/$1"
  mkdir -p -m 700 "$dir"
  printf '[Quorvale]\nVersionMajor=3\nVersionMinor=7\n%s\nSaveIconPos=1\nIconXPos=100\nIconYPos=100\nShowInPanel=0\n' \
    "$radios" >"$dir/QUORVALE.INI"
  (cd "$dir" && exec "$own_lock" "$dir" env NO_FAKE_STAT=1 faketime -m --exclude-monotonic "$moment" \
    valgrind --tool=callgrind --demangle=no --compress-strings=no \
    --callgrind-out-file="$work/$name.callgrind" "$program" >"$dir/out.log" 2>&1) &
  local wrapper=$!
  pids+=("$wrapper")
  # Another program's window comes and goes meanwhile, as on any desktop
  # (the program follows the desktop's windows).
  sleep $((seconds / 3))
  xclock -geometry 120x120+400+100 2>/dev/null &
  local clock=$!
  sleep $((seconds / 3))
  kill "$clock" 2>/dev/null || true
  wait "$clock" 2>/dev/null || true
  sleep $((seconds - 2 * (seconds / 3)))
  # Ended as at the end of a session (SIGTERM), the program closes down
  # and callgrind writes its profile; faketime, which waits for it, is left
  # to end with it.
  local pid
  for pid in $(pgrep -f -- "--callgrind-out-file=$work/$name.callgrind"); do
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = faketime ] || kill -TERM "$pid" 2>/dev/null || true
  done
  wait "$wrapper" 2>/dev/null || true
  [ -s "$work/$name.callgrind" ] || fail "no profile from the $name run (see its log: $(tail -n 3 "$dir/out.log"))"
}

profile real-time "2026-12-12 20:00:00" $'Radio1=1\nRadio2=0\nRadio3=0\nRadio4=0'
profile animation "2026-12-13 14:00:00" $'Radio1=0\nRadio2=1\nRadio3=0\nRadio4=0'

# The functions of the program itself (not of its libraries or modules) that
# have a cost of their own, without callgrind's marks of recursion ('2) and
# of what it could not name.
for name in real-time animation; do
  callgrind_annotate --threshold=100 "$work/$name.callgrind" 2>/dev/null |
    sed -n "s|^ *[0-9,]\+ ([ 0-9.]*%)  [^ ]*:\([^ ]*\) \[$program\]\$|\1|p"
done | sed "s/'[0-9]*\$//" | grep -E '^[A-Za-z_][A-Za-z0-9_.$]*$' | awk '!seen[$0]++' >"$work/list"
count=$(wc -l <"$work/list")
[ "$count" -ge 100 ] || fail "only $count functions found: did the program start?"
mv "$work/list" "$list"
# Callgrind reads the program whole, which leaves it in the page cache in
# large pieces; the kernel then maps a start's pages a piece at a time, many
# more than a start from the disk maps. The program is dropped from the
# cache, so that a measurement after this one starts as after a boot.
dd if="$program" iflag=nocache count=0 status=none
echo "order_functions.sh: $count functions in $list"
