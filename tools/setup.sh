#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures
# and builds into ./build. Sourced by run.sh and test.sh.
set -euo pipefail

LOM_PACKAGES=(cmake ninja-build g++ qt6-base-dev libalglib-dev libgtest-dev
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

lom_build() {
    local top
    top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    cmake -S "$top" -B "$top/build" -G Ninja "$@"
    cmake --build "$top/build"
}
