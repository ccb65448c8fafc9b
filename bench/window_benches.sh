#!/usr/bin/env bash
# Runs the window benchmark the way its figures are meant: under Xvfb (a screen large enough
# for its 2520x1080 window), the benchmark, Xvfb and every program it starts on one core,
# sound to SDL's dummy driver. CANOPY_BENCH_ROUNDS sets the pairs of runs (3).
#   bench/window_benches.sh [BUILD_DIR] [benchmark options...]    (core: CORE=N, default 0)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
exec taskset -c "${CORE:-0}" xvfb-run -a -s "-screen 0 2560x1440x24" env SDL_AUDIODRIVER=dummy \
    "$build/bench/window_bench" "$@"
