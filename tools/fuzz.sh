#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs them.
#
#   tools/fuzz.sh [SECONDS [JOBS [TARGET...]]]   fuzz every target (or those named) for SECONDS
#                                                each (default 60), JOBS at a time (default 2)
#   tools/fuzz.sh --check [TARGET...]            run each target once over its seeds and stop
#                                                (what the test suite does)
#   tools/fuzz.sh --list                         the targets
#
# Seeds are fuzz/corpus/<target>/ plus the shipped files each parser reads (stage files,
# tuning, stored scripts). What a run adds is kept under $FUZZ_WORK (default build-fuzz/work):
# corpus/<target>/ grows between runs, crashes/ holds any input that broke a target, logs/
# the libFuzzer output. Set FUZZ_BUILD to build elsewhere, FUZZ_NO_BUILD=1 to skip building.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD:-$root/build-fuzz}"
work="${FUZZ_WORK:-$build/work}"
targets_all=()
for src in "$root"/fuzz/*_fuzz.cpp; do targets_all+=("$(basename "$src" .cpp)"); done

mode=fuzz
if [ "${1:-}" = "--list" ]; then
    printf '%s\n' "${targets_all[@]}"
    exit 0
elif [ "${1:-}" = "--check" ]; then
    mode=check
    shift
    seconds=0
    jobs=1
else
    seconds="${1:-60}"
    jobs="${2:-2}"
    shift $(($# > 2 ? 2 : $#))
fi
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${targets_all[@]}")

if [ "${FUZZ_NO_BUILD:-0}" != 1 ]; then
    cxx="$(command -v clang++-14 || command -v clang++ || true)"
    if [ -z "$cxx" ]; then
        echo "fuzz.sh: clang++ not found (tools/install-deps.sh installs it)" >&2
        exit 1
    fi
    cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCANOPY_FUZZ=ON \
        -DCANOPY_TESTS=OFF -DCANOPY_BENCH=OFF >/dev/null
    cmake --build "$build" -j"${FUZZ_BUILD_JOBS:-$jobs}" --target "${targets[@]}"
fi

# The seeds of one target, gathered into one folder (libFuzzer reads folders).
seeds() {
    local t="$1" dir="$work/seeds/$1"
    rm -rf "$dir"
    mkdir -p "$dir"
    [ -d "$root/fuzz/corpus/$t" ] && cp "$root/fuzz/corpus/$t"/* "$dir"/ 2>/dev/null || true
    case "$t" in
        stage_file_fuzz | stage_build_fuzz) cp "$root"/assets/Resources/Data/map*.json "$dir"/ ;;
        tuning_fuzz) cp "$root/assets/Resources/Data/tuning.json" "$dir"/ ;;
        services_fuzz) cp "$root/assets/Resources/Data/services.json" "$dir"/ ;;
        backgrounds_fuzz) cp "$root/assets/Resources/Data/backgrounds.json" "$dir"/ ;;
        script_fuzz) cp "$root"/tests/solutions/*.json "$dir"/ ;;
    esac
    echo "$dir"
}

mkdir -p "$work/logs" "$work/crashes"
status=0
run_one() {
    local t="$1" bin="$build/fuzz/$1" log="$work/logs/$1.log"
    local seed_dir
    seed_dir="$(seeds "$t")"
    if [ "$mode" = check ]; then
        # Every seed once; a crash or a failed check exits non-zero.
        "$bin" -runs=0 -timeout=60 "$seed_dir" >"$log" 2>&1 || {
            echo "$t: FAILED over its seeds (see $log)"
            tail -30 "$log"
            return 1
        }
        echo "$t: $(ls "$seed_dir" | wc -l) seeds ran clean"
        return 0
    fi
    mkdir -p "$work/corpus/$t"
    "$bin" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
        -artifact_prefix="$work/crashes/$t-" "$work/corpus/$t" "$seed_dir" >"$log" 2>&1 || true
    local runs cov ft corpus crashes
    runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
    cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo '?')"
    ft="$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo '?')"
    corpus="$(ls "$work/corpus/$t" | wc -l)"
    crashes="$(ls "$work/crashes" | grep -c "^$t-" || true)"
    echo "$t: ${seconds}s, $runs runs, cov $cov, ft $ft, corpus $corpus, crash files $crashes (log $log)"
    [ "$crashes" = 0 ]
}

running=0
for t in "${targets[@]}"; do
    if [ ! -x "$build/fuzz/$t" ]; then
        echo "fuzz.sh: no target $t (tools/fuzz.sh --list)" >&2
        exit 1
    fi
    run_one "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || status=1
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || status=1
    running=$((running - 1))
done
exit $status
