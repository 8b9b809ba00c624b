#!/usr/bin/env bash
# Installs what is missing, builds Quorvale and runs every test.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/setup.sh" test
cd "$top"
cmake --preset default ${CI:+-DQUORVALE_WERROR=ON} >/dev/null
cmake --build --preset default
ctest --preset default -j "$(nproc)"
