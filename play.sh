#!/usr/bin/env bash
# Installs what is missing, builds an optimised game in build/ and starts it; arguments go to
# canopysling (for example: ./play.sh --stage 3).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCANOPY_TESTS=OFF -DCANOPY_BENCH=OFF >/dev/null
cmake --build build -j"$jobs" --target canopysling
exec build/canopysling "$@"
