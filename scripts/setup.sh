#!/usr/bin/env bash
# Shared set-up for run.sh, test.sh and bench.sh: installs missing Debian
# packages when run as root, then configures the tree and builds what each
# needs.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# CORVANTA_SANITIZE=1 builds a copy under AddressSanitizer and
# UndefinedBehaviorSanitizer in a folder of its own, where the first report
# ends the program that made it.
SANITIZE="${CORVANTA_SANITIZE:-0}"
if [ "$SANITIZE" = 1 ]; then
    BUILD_DIR="${CORVANTA_BUILD_DIR:-$ROOT/build-sanitize}"
    # Leaks are not errors here: the desktop libraries keep caches for the
    # life of the process.
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
else
    BUILD_DIR="${CORVANTA_BUILD_DIR:-$ROOT/build}"
fi

# dbus-daemon gives the viewer tests a session bus of their own; Xvfb,
# openbox, xdotool and xprop (x11-utils) a display with a real window
# manager for the window tests, and icewm a second one, which grants a
# window any size asked of it. shared-mime-info compiles the .veh type into
# the user's MIME database; the association tests ask gio (libglib2.0-bin)
# and xdg-mime (xdg-utils) about it. The window tests reach the window
# manager through libxcb.
PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-multimedia-dev
          zlib1g-dev libglib2.0-dev libgtest-dev libgmock-dev libbenchmark-dev
          dbus-daemon xvfb openbox icewm xdotool x11-utils libxcb1-dev
          shared-mime-info libglib2.0-bin xdg-utils)
# pulseaudio gives the sound player's tests a sound server of their own, whose
# output they record to hear what the player played. A desktop whose sound
# already runs on pipewire-pulse is left as it is, and those tests skip.
if ! dpkg-query -W -f='${Status}' pipewire-pulse 2>/dev/null | grep -q "install ok installed"; then
    PACKAGES+=(pulseaudio)
fi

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
        local extra=()
        if [ "$SANITIZE" = 1 ]; then
            # Under the address sanitizer GCC 12 reports members of
            # std::variant and std::function, in the library's own headers,
            # as maybe used uninitialised; the same code builds without a
            # warning otherwise.
            local flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -Wno-maybe-uninitialized"
            extra=(-DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
                   -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
                   -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined")
        fi
        cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${extra[@]}"
    fi
    local targets=()
    if [ "$#" -gt 0 ]; then
        targets=(--target "$@")
    fi
    cmake --build "$BUILD_DIR" --parallel "$(nproc)" "${targets[@]}"
}
