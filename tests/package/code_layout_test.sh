#!/usr/bin/env bash
# The program's code as linked: the functions a start and a tick run
# (src/shell/resident_functions.txt) are nearly all still the program's own
# (a list gone stale is written again by bench/order_functions.sh), and they
# lie side by side at the head of its code.
#   tests/package/code_layout_test.sh PROGRAM LIST
set -euo pipefail
program=$1
list=$2
fail() {
  echo "FAIL: $*"
  exit 1
}
command -v nm >/dev/null || fail "nm is not installed (binutils)"
[ -x "$program" ] || fail "no program at $program"
[ -s "$list" ] || fail "no list at $list"

text_start=$(readelf -SW "$program" | awk '$2 == ".text" { print $4 }')
[ -n "$text_start" ] || fail "$program has no .text section"

# nm: address, size (in decimal), type, name of every function with a size.
nm -S -t d --defined-only "$program" | awk -v list="$list" -v start="$((16#$text_start))" '
  BEGIN {
    while ((getline name < list) > 0) { listed[name] = 1; count++ }
  }
  NF == 4 && $3 ~ /^[tTwW]$/ && ($4 in listed) && !($4 in found) {
    found[$4] = 1; present++
    address = $1 + 0; size = $2 + 0
    if (lowest == "" || address < lowest) lowest = address
    if (address + size > highest) highest = address + size
    total += size
  }
  END {
    printf "%d of the %d listed functions are in the program, %d bytes, in %d bytes from %d bytes into the code\n",
           present, count, total, highest - lowest, lowest - start
    if (present < count * 0.9) { print "FAIL: the list is stale: run bench/order_functions.sh"; exit 1 }
    if (lowest - start > 4096) { print "FAIL: the listed functions do not start the code"; exit 1 }
    if (highest - lowest > total * 1.25 + 4096) { print "FAIL: the listed functions are not side by side"; exit 1 }
  }' || exit 1
echo PASS
