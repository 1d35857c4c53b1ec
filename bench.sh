#!/usr/bin/env bash
# Builds Corvanta's benchmarks and runs them (test.sh builds them too, but
# only this runs them).
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
ensure_packages
configure_and_build corvanta_benchmarks
for b in "$BUILD_DIR"/bench/bench_*; do
    [ -x "$b" ] && "$b" "$@"
done
