#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures
# and builds into ./build. Sourced by run.sh and test.sh.
set -euo pipefail

LOM_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-translations-l10n libalglib-dev libgtest-dev
              xvfb xauth fonts-dejavu-core r-base-core)

lom_install_packages() {
    local missing=()
    local p
    for p in "${LOM_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

# lom_build [cmake options...] [-- targets...]
# Configures ./build with the options given (an option not given keeps the value it has in
# the build folder, so run.sh and test.sh share one tree) and builds the targets given, or
# everything.
lom_build() {
    local top
    top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    local options=() targets=()
    while [ $# -gt 0 ]; do
        if [ "$1" = "--" ]; then
            shift
            targets=("$@")
            break
        fi
        options+=("$1")
        shift
    done
    cmake -S "$top" -B "$top/build" -G Ninja -DLOM_QUICK_BUILD=ON "${options[@]}"
    if [ ${#targets[@]} -gt 0 ]; then
        cmake --build "$top/build" --target "${targets[@]}"
    else
        cmake --build "$top/build"
    fi
}
