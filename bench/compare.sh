#!/usr/bin/env bash
# The figures the program is held to, measured in one run and printed beside
# their targets, so that a change that makes one worse shows at once.
#
#   bench/compare.sh [QUORVALE [QUORVALE_BENCH]]
#       (default: build/default/quorvale and build/default/bench/quorvale_bench)
#   COMPARE_IDLE_SECONDS=120 bench/compare.sh   (the rest measured; default 60,
#                                                a whole number of minutes)
#
# The computations: the median CPU time of three repetitions of each
# benchmark (CPU time rather than wall time: on a shared machine the wall
# clock counts the other programs' turns too). The desktop: bench/idle.sh's
# "Real-Time" mode (the icon on the desktop under Xvfb, xclock beside it):
# the time from start until the icon is mapped against xclock's in the same
# run, and the resident (Rss) and proportional (Pss) memory at rest, with
# what each mapped file adds.
#
# Exits 1 when a figure misses its target (2 when something could not be
# measured), 0 when every one is met.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:-$top/build/default/quorvale}"
bench="${2:-$top/build/default/bench/quorvale_bench}"
seconds="${COMPARE_IDLE_SECONDS:-60}"

[ -x "$bench" ] || { echo "no benchmarks at $bench (cmake --build --preset default)" >&2; exit 2; }
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }

missed=0
# verdict FIGURE MEASURED TARGET-TEXT OK(0/1)
verdict() {
  local mark="met"
  [ "$4" = 1 ] || { mark="MISSED"; missed=1; }
  printf "  %-42s %-22s %-24s %s\n" "$1" "$2" "$3" "$mark"
}

# name, target, unit it is written in
targets=(
  "BM_TransitList3660Days 10 ms"
  "BM_Refresh/0 2 us"
  "BM_LoadSettingsFromOneMiB 10 ms"
  "BM_ReadOneKeyFromTheFile 10 ms"
)
# One benchmark a run: the CSV writer wants every row to have the same counters.
csv=""
for row in "${targets[@]}"; do
  read -r name _ <<<"$row"
  csv+=$("$bench" --benchmark_filter="^${name}\$" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
           --benchmark_format=csv 2>/dev/null)$'\n'
done

errors="$(mktemp)"
trap 'rm -f "$errors"' EXIT
idle=$(IDLE_MODES="Real-Time" IDLE_SECONDS="$seconds" bash "$top/bench/idle.sh" "$program" 2>"$errors") || {
  cat "$errors" >&2
  echo "compare.sh: bench/idle.sh failed" >&2
  exit 2
}

echo "Figures and targets ($(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg)):"
printf "  %-42s %-22s %-24s %s\n" "figure" "measured" "target" ""
for row in "${targets[@]}"; do
  read -r name target unit <<<"$row"
  # name,iterations,real_time,cpu_time,time_unit,...
  line=$(grep -F "\"${name}_median\"" <<<"$csv" || true)
  if [ -z "$line" ]; then
    verdict "$name" "not measured" "<= $target $unit" 0
    continue
  fi
  value=$(awk -F, -v unit="$unit" '{
      t = $4; u = $5
      f = (u == "ns") ? 1e-9 : (u == "us") ? 1e-6 : (u == "ms") ? 1e-3 : 1
      g = (unit == "ns") ? 1e-9 : (unit == "us") ? 1e-6 : (unit == "ms") ? 1e-3 : 1
      printf "%.3g", t * f / g }' <<<"$line")
  ok=$(awk -v v="$value" -v t="$target" 'BEGIN { print (v <= t) ? 1 : 0 }')
  verdict "$name" "$value $unit (CPU)" "<= $target $unit" "$ok"
done

# "  quorvale  wakeups/s ... Rss  10388 kB   Pss   5403 kB   mapped after 114 ms ..."
field() { sed -n "s/^  $1 .*$2 *\([0-9][0-9]*\) .*/\1/p" <<<"$idle" | head -n1; }
mapped=$(field quorvale "mapped after")
clock_mapped=$(field xclock "mapped after")
rss=$(field quorvale "Rss")
pss=$(field quorvale "Pss")
if [ -z "$mapped" ] || [ -z "$clock_mapped" ] || [ -z "$rss" ] || [ -z "$pss" ]; then
  echo "$idle"
  echo "compare.sh: bench/idle.sh measured nothing (Xvfb, xclock, xdotool, faketime?)" >&2
  exit 2
fi
verdict "start until the icon is mapped" "$mapped ms" "<= xclock's $clock_mapped ms" \
  "$([ "$mapped" -le "$clock_mapped" ] && echo 1 || echo 0)"
verdict "resident memory at rest (Rss)" "$rss kB" "<= 10000 kB" "$([ "$rss" -le 10000 ] && echo 1 || echo 0)"
verdict "proportional memory at rest (Pss)" "$pss kB" "<= 4000 kB" "$([ "$pss" -le 4000 ] && echo 1 || echo 0)"
echo
echo "bench/idle.sh, Real-Time (${seconds}s):"
sed -n '/^Real-Time/,$p' <<<"$idle" | tail -n +2
exit "$missed"
