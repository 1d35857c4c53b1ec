#!/usr/bin/env bash
# Builds Corvanta (the program and its data folder only: the tests and
# benchmarks are built by test.sh and bench.sh) and starts it; arguments are
# passed on as its command line.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
ensure_packages
configure_and_build corvanta
PROGRAM="$BUILD_DIR/bin/corvanta"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    if command -v xvfb-run >/dev/null 2>&1; then
        echo "No display found: starting under xvfb-run." >&2
        exec xvfb-run -a "$PROGRAM" "$@"
    fi
    echo "No display found: set DISPLAY or QT_QPA_PLATFORM." >&2
fi
exec "$PROGRAM" "$@"
