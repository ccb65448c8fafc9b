#!/usr/bin/env bash
# Runs the window benchmark the way its figures are meant: under Xvfb at 1280x720, the
# benchmark, Xvfb and every program it starts on one core, sound to SDL's dummy driver.
#   bench/window_benches.sh [BUILD_DIR] [benchmark options...]    (core: CORE=N, default 0)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
exec taskset -c "${CORE:-0}" xvfb-run -a -s "-screen 0 1280x720x24" env SDL_AUDIODRIVER=dummy \
    "$build/bench/window_bench" "$@"
