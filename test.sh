#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs all tests headless.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$top/tools/setup.sh"
lom_install_packages
lom_build -DLOM_BUILD_TESTS=ON
cd "$top/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
