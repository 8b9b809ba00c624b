#!/usr/bin/env bash
# Installs what is missing, builds Quorvale and runs it in the current folder
# (its settings file QUORVALE.INI lives in the folder it is started from).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/setup.sh" build
cmake --preset default -S "$top" >/dev/null
cmake --build "$top/build/default"
exec "$top/build/default/quorvale" "$@"
