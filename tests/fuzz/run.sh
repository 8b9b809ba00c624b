#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz"), replays the committed corpora, then
# fuzzes each target. Fails on the first crash, leak, sanitizer report or
# failed check; the input that did it is printed and left in the work folder.
#
# By default the run is the same every time, as a test must be: a fixed seed,
# a fixed number of inputs per target (about a minute each on a 2-CPU
# machine) and no timed reloading of the corpus folder, with a time cap under
# which a slower machine runs a prefix of the same inputs. To look for new
# faults, give a time instead: each run then takes a new seed and fuzzes for
# that long.
#   FUZZ_SECONDS=300 tests/fuzz/run.sh              (explore, new seeds)
#   FUZZ_BUILD_DIR=build/mine tests/fuzz/run.sh     (another build folder)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$top"
build="${FUZZ_BUILD_DIR:-build/fuzz}"

# Inputs per target for the fixed run: what about a minute gives here.
inputs_for() {
  case "$1" in
    grs_fields) echo 30000000 ;;
    read_number) echo 20000000 ;;
    icon_title) echo 3000000 ;;
    grs_table) echo 500000 ;;
    profile_write) echo 200000 ;;
    profile_table) echo 150000 ;;
    settings_roundtrip) echo 50000 ;;
    profile_read) echo 6000 ;;  # every input is written and flushed as a file
    *) echo "no input count for the fuzz target $1" >&2; exit 1 ;;
  esac
}

probe='extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }'
if ! echo "$probe" | clang++ -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null; then
  echo "clang++ with libFuzzer is needed (scripts/setup.sh test installs clang)" >&2
  exit 1
fi
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target fuzz_targets

# What a failed run left: the failed check or sanitizer report (the stack
# trace after it can push it out of a short tail), the end of the log, and
# the input that did it, so that the CI log alone shows the fault.
report() {
  local log="$1" artifacts="${2:-}"
  grep -m 5 -A 2 -E "^check failed|ERROR: " "$log" || true
  tail -15 "$log"
  [ -n "$artifacts" ] || return 0
  for input in "$artifacts"*; do
    [ -f "$input" ] || continue
    echo "-- $input ($(wc -c <"$input") bytes):"
    od -A d -c "$input" | head -40
  done
}

work="$(mktemp -d "${TMPDIR:-/tmp}/quorvale-fuzz-run-XXXXXX")"
echo "fuzzing in $work"
for corpus in tests/fuzz/corpus/*/; do
  target="$(basename "$corpus")"
  program="$build/tests/fuzz/fuzz_$target"
  mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
  # The committed seeds stay as they are; new inputs go to the work folder.
  echo "== $target: replaying $(ls "$corpus" | wc -l) seeds"
  "$program" "$corpus"* >"$work/$target/replay.log" 2>&1 ||
    { report "$work/$target/replay.log" ""; echo "FAILED: $target on its corpus" >&2; exit 1; }
  if [ -n "${FUZZ_SECONDS:-}" ]; then
    limits=(-max_total_time="$FUZZ_SECONDS")
    echo "== $target: fuzzing ${FUZZ_SECONDS}s from a new seed"
  else
    inputs="$(inputs_for "$target")"
    limits=(-seed=1 -reload=0 -runs="$inputs" -max_total_time=120)
    echo "== $target: fuzzing $inputs inputs from seed 1"
  fi
  "$program" "${limits[@]}" -dict=tests/fuzz/quorvale.dict -print_final_stats=1 \
    -artifact_prefix="$work/$target/artifacts/" "$work/$target/corpus" "$corpus" \
    >"$work/$target/fuzz.log" 2>&1 ||
    { report "$work/$target/fuzz.log" "$work/$target/artifacts/"; echo "FAILED: $target, input in $work/$target/artifacts/" >&2; exit 1; }
  grep -E "^stat::number_of_executed_units" "$work/$target/fuzz.log" || true
done
rm -rf "$work"
echo "fuzzing passed"
