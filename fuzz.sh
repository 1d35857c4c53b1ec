#!/usr/bin/env bash
# Builds the fuzz targets of the file readers with clang (in build-fuzz) and
# runs each for the given number of seconds (default 60):
#   ./fuzz.sh [seconds]
# New corpus entries go to build-fuzz/fuzz/corpus/<target>, crashing inputs
# to build-fuzz/fuzz/findings/<target>; exits non-zero when a target failed.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")" && pwd)"
SECONDS_EACH="${1:-60}"
BUILD="${CORVANTA_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
TARGETS=(vehicle_file component_file)

if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCORVANTA_BUILD_FUZZ=ON -DCORVANTA_BUILD_TESTS=OFF -DCORVANTA_BUILD_BENCH=OFF
fi
cmake --build "$BUILD" --target "${TARGETS[@]/#/fuzz_}"

status=0
for t in "${TARGETS[@]}"; do
    corpus="$BUILD/fuzz/corpus/$t"
    findings="$BUILD/fuzz/findings/$t"
    mkdir -p "$corpus" "$findings"
    echo "== fuzz_$t for ${SECONDS_EACH}s"
    if ! "$BUILD/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -dict="$ROOT/fuzz/vehicle_file.dict" -print_final_stats=1 \
        -artifact_prefix="$findings/" "$corpus" "$ROOT/fuzz/seeds/$t"; then
        echo "fuzz_$t failed; inputs in $findings" >&2
        status=1
    fi
done
exit $status
