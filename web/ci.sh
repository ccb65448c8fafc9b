#!/usr/bin/env bash
# CI's browser part (after ./test.sh): builds the site with ./web.sh, replays every stored
# script under node against the native headless run, and runs the browser tests in headless
# Chromium.
#
# The native program compared with is a Release build of the game alone (build-web/native):
# the replays play every stored script both ways, and the test suite's sanitizer build would
# take several times as long over them. CANOPY_NATIVE names another one instead.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)
step() { echo "web: $1 ($(( $(date +%s) - started )) s in)"; }

tools/install-deps.sh --web-test
command -v npm >/dev/null || { echo "web: npm is missing (it comes with Node.js)"; exit 1; }
jobs=${CANOPY_JOBS:-$(nproc 2>/dev/null || echo 2)}
if [ -z "${CANOPY_NATIVE:-}" ]; then
  step "building the native program to compare with"
  cmake -S . -B build-web/native -DCMAKE_BUILD_TYPE=Release -DCANOPY_TESTS=OFF -DCANOPY_BENCH=OFF >/dev/null
  cmake --build build-web/native --target canopysling -j"$jobs" >/dev/null
  CANOPY_NATIVE=$PWD/build-web/native/canopysling
fi
[ -x "$CANOPY_NATIVE" ] || { echo "web: no native program at $CANOPY_NATIVE"; exit 1; }
export CANOPY_NATIVE

step "building the site"
./web.sh --no-serve
step "installing the browser driver"
(cd web/tests && npm ci --no-audit --no-fund --loglevel=error)

step "replaying the stored scripts under node"
ASAN_OPTIONS=detect_leaks=0 node --no-experimental-fetch web/tests/replays.js --native "$CANOPY_NATIVE" --jobs "$jobs"

step "browser tests"
node --test web/tests/browser.test.js
step "done"
