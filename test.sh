#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, and runs all tests
# headless: each test in a process of its own (CTest lists each by name), and each test
# program once more whole, as one process (<program>.whole), so that what a test leaves
# behind meets the tests after it. With --sanitizers, then builds every test program once
# more with AddressSanitizer and UndefinedBehaviorSanitizer and runs them again.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
sanitizers=0
for arg in "$@"; do
    case "$arg" in
        --sanitizers) sanitizers=1 ;;
        *) echo "usage: $0 [--sanitizers]" >&2; exit 2 ;;
    esac
done
source "$top/tools/setup.sh"
lom_install_packages
lom_build -DLOM_BUILD_TESTS=ON -DLOM_BUILD_BENCH=ON -DLOM_WERROR=ON
(cd "$top/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")
if [ "$sanitizers" -eq 1 ]; then
    lom_sanitize_tests
fi
