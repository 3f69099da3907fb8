#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, and runs all tests
# headless (CTest lists each test by name).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$top/tools/setup.sh"
lom_install_packages
lom_build -DLOM_BUILD_TESTS=ON -DLOM_BUILD_BENCH=ON -DLOM_WERROR=ON
cd "$top/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
