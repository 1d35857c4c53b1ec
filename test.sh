#!/usr/bin/env bash
# Builds Corvanta and runs every test through CTest; exits non-zero on failure.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
ensure_packages
configure_and_build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" "$@"
