#!/usr/bin/env bash
# Builds Corvanta and runs its benchmarks (they are built by default but
# only run on request).
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
ensure_packages
configure_and_build
for b in "$BUILD_DIR"/bench/bench_*; do
    [ -x "$b" ] && "$b" "$@"
done
