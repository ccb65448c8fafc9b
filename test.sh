#!/usr/bin/env bash
# Installs what is missing, builds everything in build-test/ with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=${CANOPY_JOBS:-$(nproc 2>/dev/null || echo 2)}
werror=OFF
fuzz=OFF
# CI also builds the fuzz targets (clang, in build-test/fuzz-build) and runs each over its seeds.
[ "${CI:-}" = "true" ] && werror=ON && fuzz=ON
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCANOPY_SANITIZE=ON -DCANOPY_WERROR="$werror" \
    -DCANOPY_FUZZ_CHECK="$fuzz" >/dev/null
cmake --build build-test -j"$jobs"
cd build-test
ctest --output-on-failure -j"$jobs"
