#!/usr/bin/env bash
# Builds the fuzz targets of the file readers with clang (clang++, or else the
# newest clang++-N on the PATH) in build-fuzz and runs each for the given
# number of seconds (default 60):
#   ./fuzz.sh [seconds]
# New corpus entries go to build-fuzz/fuzz/corpus/<target>, crashing inputs
# to build-fuzz/fuzz/findings/<target>; exits non-zero when a target failed.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")" && pwd)"
SECONDS_EACH="${1:-60}"
BUILD="${CORVANTA_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
TARGETS=(vehicle_file component_file)

# clang++ with libFuzzer: the unversioned one, else the newest versioned one
# on the PATH (Debian's clang-14 package installs only clang++-14).
CLANGXX=""
for c in clang++ $(compgen -c clang++- | grep -E '^clang\+\+-[0-9]+$' | sort -t- -k2 -nru); do
    if command -v "$c" >/dev/null 2>&1; then
        CLANGXX="$c"
        break
    fi
done
if [ -z "$CLANGXX" ]; then
    echo "fuzz.sh needs clang with libFuzzer; on Debian 12: apt-get install clang-14 libclang-rt-14-dev" >&2
    exit 1
fi

if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER="$CLANGXX" \
        -DCORVANTA_BUILD_FUZZ=ON -DCORVANTA_BUILD_TESTS=OFF -DCORVANTA_BUILD_BENCH=OFF
fi
cmake --build "$BUILD" --target "${TARGETS[@]/#/fuzz_}"

status=0
for t in "${TARGETS[@]}"; do
    corpus="$BUILD/fuzz/corpus/$t"
    findings="$BUILD/fuzz/findings/$t"
    mkdir -p "$corpus" "$findings"
    echo "== fuzz_$t for ${SECONDS_EACH}s"
    # A whole design of 20,000 parts takes about 7 s a run with the sanitizers:
    # a run counts as hung only well past that.
    if ! "$BUILD/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=60 -rss_limit_mb=2048 \
        -max_len=65536 -dict="$ROOT/fuzz/vehicle_file.dict" -print_final_stats=1 \
        -artifact_prefix="$findings/" "$corpus" "$ROOT/fuzz/seeds/$t"; then
        echo "fuzz_$t failed; inputs in $findings" >&2
        status=1
    fi
done
exit $status
