#!/usr/bin/env bash
# What the program costs while it sits on the desktop, beside xclock.
#
#   bench/idle.sh [QUORVALE]         (default: build/default/quorvale)
#   QUORVALE_PANEL_WATCHER=PATH      (the stand-in panel for the third run;
#                                     default: tests/panel/panel_watcher
#                                     beside the program)
#   IDLE_SECONDS=180 bench/idle.sh   (the length of each measurement; keep it
#                                     a whole number of minutes, the
#                                     Real-Time timer's period)
#   IDLE_MODES="Real-Time"           (only the modes named, "|" between
#                                     names; default: every mode)
#
# On an Xvfb server of its own, for the "Real-Time" interval and for the
# 1-second animation (each set in a settings file), and for "Real-Time" with
# the icon in the panel (ShowInPanel=1, on a session bus of its own with the
# tests' stand-in panel, which reads the item as a panel does after each of
# its signals), it starts the program at
# a fixed moment under faketime (the clock runs on from there; monotonic time
# and the files' times are not faked) and `xclock -update 1` beside it, started
# through the same wrappers, and prints for both:
#   - the time from start until the window is mapped;
#   - wakeups per second: voluntary context switches (/proc/PID/status), the
#     times the program's thread slept and was woken, over the measurement;
#     the same summed over all its threads (GIO talks to the bus on a thread
#     of its own while the icon is in the panel); and the involuntary ones
#     (preempted while running), which say more about the machine's load
#     than about the program;
#   - CPU time per second: the first field of /proc/PID/task/*/schedstat,
#     summed over the threads;
#   - resident and proportional memory (/proc/PID/smaps_rollup: Rss, Pss),
#     and for "Real-Time" the program's by mapped file (/proc/PID/smaps);
#   - the program's title changes in that time, and for one tick whether it
#     sent the X server a picture that did not change (one tick is watched
#     with strace, after the measurement, so the figures are not disturbed).
# Targets: Real-Time at most 0.02 wakeups/s over all the program's threads
# (the timer once a minute, nothing else) and 100 us CPU/s; in the panel at
# most 0.05 for the program's own thread (once a minute the tick, the panel
# reading the new title, GLib's hand-over); the 1-second animation at most
# 1.2 wakeups/s and no more CPU per second than xclock beside it; mapped
# within 100 ms. Each mode
# ends with a line saying whether its target was met.
# Needs Xvfb, xclock (x11-apps), xdotool, faketime, strace and ImageMagick.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$(realpath "${1:-$top/build/default/quorvale}")"
panel_watcher="${QUORVALE_PANEL_WATCHER:-$(dirname "$program")/tests/panel/panel_watcher}"
seconds="${IDLE_SECONDS:-120}"
moment="2026-12-12 20:00:00"

for tool in Xvfb xclock xdotool faketime strace import compare; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (scripts/setup.sh test; strace)" >&2; exit 1; }
done
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

work="$(mktemp -d)"
# shellcheck source=tests/support/script_support.sh
source "$top/tests/support/script_support.sh"
cleanup() {
  stop_processes
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "idle.sh: $*" >&2
  exit 1
}

now_ns() { date +%s%N; }

# Waits (polling every few milliseconds) until a window of the class is
# mapped; prints the milliseconds since `since` (nanoseconds).
wait_mapped() {
  local class=$1 since=$2 deadline=$((SECONDS + 20))
  until xdotool search --onlyvisible --classname "^$class\$" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || { echo "timeout"; return; }
    sleep 0.002
  done
  echo $((($(now_ns) - since) / 1000000))
}

# "voluntary-switches involuntary-switches cpu_ns threads" of a process: the
# switches of its own (first) thread, the CPU time of all, and each thread's
# voluntary switches as "tid:count,tid:count...".
sample() {
  local pid=$1
  local voluntary involuntary cpu threads="" task
  voluntary=$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status")
  involuntary=$(awk '/^nonvoluntary_ctxt_switches/ {print $2}' "/proc/$pid/status")
  cpu=$(awk '{s += $1} END {print s}' /proc/"$pid"/task/*/schedstat)
  for task in /proc/"$pid"/task/*; do
    threads+="${task##*/}:$(awk '/^voluntary_ctxt_switches/ {print $2}' "$task/status"),"
  done
  echo "$voluntary $involuntary $cpu ${threads%,}"
}

memory() {  # "Rss Pss" in kB
  awk '/^Rss:/ {r = $2} /^Pss:/ {p = $2} END {print r, p}' "/proc/$1/smaps_rollup"
}

# What each mapped file (each library, the program, the font cache...) and
# the anonymous memory add to Rss and Pss, largest Pss first; the small ones
# summed in one line.
memory_by_mapping() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6 ? $6 : "[anonymous]"); sub(".*/", "", name) }
       /^Rss:/ { rss[name] += $2 } /^Pss:/ { pss[name] += $2 }
       END { for (n in rss) printf "%d %d %s\n", pss[n], rss[n], n }' "/proc/$1/smaps" |
    sort -nr | awk '$2 >= 64 { printf "    %-32s Rss %6d kB   Pss %6d kB\n", $3, $2, $1; next }
                    { r += $2; p += $1; n++ }
                    END { printf "    %-32s Rss %6d kB   Pss %6d kB\n", n " smaller mappings", r, p }'
}

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
export TZ=America/New_York  # the zone of the default settings
# faketime moves the clock only. With the files' times moved too (its
# default), fontconfig finds every cache out of date, builds the font list in
# the heap instead of mapping the caches (about 0.4 MB more at rest than any
# real start) and, run as root, writes the system's caches anew.
export NO_FAKE_STAT=1

faketime_ms=$(( $( { s=$(now_ns); faketime -m --exclude-monotonic "$moment" /bin/true; echo $(( $(now_ns) - s )); } ) / 1000000 ))

run_mode() {  # run_mode NAME SETTINGS PERIOD [panel]
  local name=$1 radios=$2 panel=${4:-}
  wanted "$name" || return 0
  local dir="$work/$name"
  # Closed to others, so that the program keeps its single-instance lock
  # there, not in the shared folder under /tmp where another run may hold it.
  mkdir -p -m 700 "$dir"
  cat >"$dir/QUORVALE.INI" <<EOF
[Quorvale]
VersionMajor=3
VersionMinor=7
$radios
SaveIconPos=1
IconXPos=100
IconYPos=100
ShowInPanel=$([ -n "$panel" ] && echo 1 || echo 0)
EOF
  local started wrapper program_pid mapped clock_started clock_pid clock_mapped
  started=$(now_ns)
  (cd "$dir" && QUORVALE_FLTK_LOG="$dir/shown.log" \
    exec "$own_lock" "$dir" faketime -m --exclude-monotonic "$moment" "$program" >"$dir/out.log" 2>&1) &
  wrapper=$!
  pids+=("$wrapper")
  if [ -n "$panel" ]; then
    mapped=$(wait_in_panel "$dir/shown.log" "$started")
  else
    mapped=$(wait_mapped quorvale-icon "$started")
  fi
  program_pid=$(pgrep -P "$wrapper" | head -n1)
  [ -n "$program_pid" ] || program_pid=$wrapper
  pids=("$program_pid" "${pids[@]}")

  # xclock is started the same way (lock places of its own, faketime), so
  # that both starts include the same wrappers' time.
  local clock_wrapper
  mkdir -p -m 700 "$dir/xclock"
  clock_started=$(now_ns)
  "$own_lock" "$dir/xclock" faketime -m --exclude-monotonic "$moment" xclock -update 1 -geometry 120x120+400+100 &
  clock_wrapper=$!
  pids=("$clock_wrapper" "${pids[@]}")
  clock_mapped=$(wait_mapped XClock "$clock_started")
  clock_pid=$(pgrep -P "$clock_wrapper" | head -n1)
  [ -n "$clock_pid" ] || clock_pid=$clock_wrapper
  pids=("$clock_pid" "${pids[@]}")

  sleep 2  # both settle after their start
  local p0 c0 t0 p1 c1 t1
  p0=$(sample "$program_pid"); c0=$(sample "$clock_pid")
  t0=$(grep -c '^title|' "$dir/shown.log" || true)
  sleep "$seconds"
  p1=$(sample "$program_pid"); c1=$(sample "$clock_pid")
  t1=$(grep -c '^title|' "$dir/shown.log" || true)

  # "wakeups/s CPU-us/s preempted/s all-threads-wakeups/s" over the
  # measurement. A thread that ended meanwhile (GLib ends an idle pool
  # thread) is not counted; one that started counts from 0.
  rates() {
    read -r v0 i0 n0 t0 <<<"$1"
    read -r v1 i1 n1 t1 <<<"$2"
    awk -v dv=$((v1 - v0)) -v di=$((i1 - i0)) -v dn=$((n1 - n0)) -v t0="$t0" -v t1="$t1" -v t="$seconds" '
      BEGIN {
        n = split(t0, list, ","); for (k = 1; k <= n; k++) { split(list[k], f, ":"); before[f[1]] = f[2] }
        n = split(t1, list, ","); for (k = 1; k <= n; k++) { split(list[k], f, ":"); da += f[2] - before[f[1]] }
        printf "%.3f %.1f %.3f %.3f\n", dv / t, dn / t / 1000, di / t, da / t
      }'
  }
  report() {
    local who=$1 rate=$2 mem=$3 map=$4 titles=$5
    read -r wakeups cpu preempted all <<<"$rate"
    read -r rss pss <<<"$mem"
    printf "  %-9s wakeups/s %7.3f (all threads %.3f, preempted %.3f/s)   CPU %9.1f us/s   Rss %6d kB   Pss %6d kB   mapped after %s ms%s\n" \
           "$who" "$wakeups" "$all" "$preempted" "$cpu" "$rss" "$pss" "$map" "$titles"
  }
  local program_rate clock_rate
  program_rate=$(rates "$p0" "$p1")
  clock_rate=$(rates "$c0" "$c1")
  echo "$name (${seconds}s):"
  report quorvale "$program_rate" "$(memory "$program_pid")" "$mapped" "   title changes $((t1 - t0))"
  report xclock "$clock_rate" "$(memory "$clock_pid")" "$clock_mapped" ""
  if [ "$name" = "Real-Time" ]; then
    echo "  quorvale's memory at rest by mapping:"
    memory_by_mapping "$program_pid"
  fi
  verdict "$name" "$program_rate" "$clock_rate"
  [ -n "$panel" ] || one_tick "$dir" "$program_pid" "$3"
  kill "$clock_pid" "$program_pid" 2>/dev/null || true
  wait "$clock_wrapper" "$wrapper" 2>/dev/null || true
}

# Whether the mode's target was met: Real-Time at most 0.02 wakeups/s, the
# animation no more CPU per second than xclock.
verdict() {
  local name=$1 program=$2 clock=$3
  read -r wakeups cpu _ <<<"$program"
  read -r _ clock_cpu _ <<<"$clock"
  if [ "$name" = "Real-Time" ]; then
    read -r _ _ _ wakeups <<<"$program"
    awk -v w="$wakeups" 'BEGIN { exit !(w <= 0.02) }' && echo "  target met: $wakeups wakeups/s <= 0.02" ||
      echo "  TARGET MISSED: $wakeups wakeups/s > 0.02"
  elif [ "$name" = "Real-Time in the panel" ]; then
    # Once a minute: the tick, the panel reading the new title, and GLib's
    # hand-over from its bus thread; nothing in between.
    awk -v w="$wakeups" 'BEGIN { exit !(w <= 0.05) }' &&
      echo "  target met: $wakeups wakeups/s of the program's thread <= 0.05" ||
      echo "  TARGET MISSED: $wakeups wakeups/s of the program's thread > 0.05"
  else
    awk -v a="$cpu" -v b="$clock_cpu" 'BEGIN { exit !(a <= b) }' &&
      echo "  target met: $cpu us/s CPU <= xclock's $clock_cpu" ||
      echo "  TARGET MISSED: $cpu us/s CPU > xclock's $clock_cpu"
  fi
}

# Watches one tick of the program with strace: what it sent the X server
# (bytes written to its socket) and whether the icon's pixels changed.
one_tick() {
  local dir=$1 pid=$2 period=$3
  local icon changed bytes
  icon=$(xdotool search --onlyvisible --classname '^quorvale-icon$' | head -n1)
  import -window "$icon" "$dir/before.png" 2>/dev/null
  timeout "$((period + 1))" strace -q -p "$pid" -e trace=write,writev,sendmsg -o "$dir/strace.log" || true
  import -window "$icon" "$dir/after.png" 2>/dev/null
  changed=$(compare -metric AE "$dir/before.png" "$dir/after.png" null: 2>&1 || true)
  bytes=$(grep -oE '= [0-9]+$' "$dir/strace.log" | awk '{s += $2} END {print s + 0}')
  echo "  one tick watched (${period}s + 1): $(grep -c '' "$dir/strace.log") writes, $bytes bytes to the X server;" \
       "icon pixels changed: $changed"
}

# Until the program says that the panel shows its icon; prints the
# milliseconds since `since` (nanoseconds).
wait_in_panel() {
  local log=$1 since=$2 deadline=$((SECONDS + 20))
  until grep -qx "panel|shown" "$log" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || { echo "timeout"; return; }
    sleep 0.002
  done
  echo $((($(now_ns) - since) / 1000000))
}

wanted() {  # whether IDLE_MODES names the mode (or is unset)
  [ -z "${IDLE_MODES:-}" ] || [[ "|$IDLE_MODES|" == *"|$1|"* ]]
}

echo "quorvale: $program; faketime itself takes ${faketime_ms} ms to start a program"
run_mode "Real-Time" $'Radio1=1\nRadio2=0\nRadio3=0\nRadio4=0' 60
run_mode "1-second animation" $'Radio1=0\nRadio2=1\nRadio3=0\nRadio4=0' 1
if ! wanted "Real-Time in the panel"; then
  :
elif [ -x "$panel_watcher" ] && command -v dbus-daemon >/dev/null; then
  start_session_bus "$work"
  start_panel_watcher "$work" "$panel_watcher"
  run_mode "Real-Time in the panel" $'Radio1=1\nRadio2=0\nRadio3=0\nRadio4=0' 60 panel
  echo "  the stand-in panel read the item: $(grep -c ' tooltip ' "$work/watcher.out") tooltips," \
       "$(grep -c ' pixmap ' "$work/watcher.out") pictures"
else
  echo "Real-Time in the panel: skipped (no $panel_watcher, or no dbus-daemon)"
fi
