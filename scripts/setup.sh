#!/usr/bin/env bash
# Shared set-up for run.sh, test.sh and bench.sh: installs missing Debian
# packages when run as root, then configures the tree and builds what each
# needs.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${CORVANTA_BUILD_DIR:-$ROOT/build}"

# dbus-daemon gives the viewer tests a session bus of their own.
PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-multimedia-dev
          zlib1g-dev libglib2.0-dev libgtest-dev libgmock-dev libbenchmark-dev
          dbus-daemon)

ensure_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing missing packages: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq || true
        apt-get install -y -qq "${missing[@]}"
    else
        echo "warning: missing packages (run as root to install): ${missing[*]}" >&2
    fi
}

# configure_and_build [target...]: configures the build folder once, then
# builds the given targets, or everything when none is given.
configure_and_build() {
    local type="${CMAKE_BUILD_TYPE:-RelWithDebInfo}"
    if [ ! -f "$BUILD_DIR/build.ninja" ]; then
        cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$type"
    fi
    local targets=()
    if [ "$#" -gt 0 ]; then
        targets=(--target "$@")
    fi
    cmake --build "$BUILD_DIR" --parallel "$(nproc)" "${targets[@]}"
}
