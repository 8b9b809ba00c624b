#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz"), replays the committed corpora, then
# fuzzes each target for FUZZ_SECONDS seconds (default 60). Fails on the first
# crash, leak, sanitizer report or failed check; the input that did it is left
# in the work folder, whose path is printed.
#   FUZZ_SECONDS=300 tests/fuzz/run.sh
#   FUZZ_BUILD_DIR=build/mine tests/fuzz/run.sh     (another build folder)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$top"
seconds="${FUZZ_SECONDS:-60}"
build="${FUZZ_BUILD_DIR:-build/fuzz}"

probe='extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }'
if ! echo "$probe" | clang++ -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null; then
  echo "clang++ with libFuzzer is needed (scripts/setup.sh test installs clang)" >&2
  exit 1
fi
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target fuzz_targets

work="$(mktemp -d "${TMPDIR:-/tmp}/quorvale-fuzz-run-XXXXXX")"
echo "fuzzing in $work"
for corpus in tests/fuzz/corpus/*/; do
  target="$(basename "$corpus")"
  program="$build/tests/fuzz/fuzz_$target"
  mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
  # The committed seeds stay as they are; new inputs go to the work folder.
  echo "== $target: replaying $(ls "$corpus" | wc -l) seeds"
  "$program" "$corpus"* >"$work/$target/replay.log" 2>&1 ||
    { tail -40 "$work/$target/replay.log"; echo "FAILED: $target on its corpus" >&2; exit 1; }
  echo "== $target: fuzzing ${seconds}s"
  "$program" -max_total_time="$seconds" -dict=tests/fuzz/quorvale.dict -print_final_stats=1 \
    -artifact_prefix="$work/$target/artifacts/" "$work/$target/corpus" "$corpus" \
    >"$work/$target/fuzz.log" 2>&1 ||
    { tail -40 "$work/$target/fuzz.log"; echo "FAILED: $target, input in $work/$target/artifacts/" >&2; exit 1; }
  grep -E "^stat::number_of_executed_units" "$work/$target/fuzz.log" || true
done
rm -rf "$work"
echo "fuzzing passed"
