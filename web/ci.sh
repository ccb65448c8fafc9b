#!/usr/bin/env bash
# CI's browser part (after ./test.sh): builds the site with ./web.sh, replays every stored
# script under node against the native headless run, and runs the browser tests in headless
# Chromium. The native program compared with is the test build's (build-test/canopysling).
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)
step() { echo "web: $1 ($(( $(date +%s) - started )) s in)"; }

tools/install-deps.sh --web-test
command -v npm >/dev/null || { echo "web: npm is missing (it comes with Node.js)"; exit 1; }
native=${CANOPY_NATIVE:-$PWD/build-test/canopysling}
[ -x "$native" ] || { echo "web: no native program at $native (run ./test.sh first)"; exit 1; }
export CANOPY_NATIVE=$native

step "building the site"
./web.sh --no-serve
step "installing the browser driver"
(cd web/tests && npm ci --no-audit --no-fund --loglevel=error)

step "replaying the stored scripts under node"
jobs=${CANOPY_JOBS:-$(nproc 2>/dev/null || echo 2)}
ASAN_OPTIONS=detect_leaks=0 node --no-experimental-fetch web/tests/replays.js --native "$native" --jobs "$jobs"

step "browser tests"
node --test web/tests/browser.test.js
step "done"
