#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), configures and builds
# into ./build, and runs the tests under the sanitizers in ./build-sanitize. Sourced by
# run.sh and test.sh.
set -euo pipefail

LOM_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-translations-l10n libalglib-dev libgtest-dev
              xvfb xauth fonts-dejavu-core r-base-core libboost1.81-dev lld clang-format)

# lom_install_packages [package...]
# Installs those of the packages given (by default LOM_PACKAGES) that are missing.
lom_install_packages() {
    local missing=()
    local p
    [ $# -gt 0 ] || set -- "${LOM_PACKAGES[@]}"
    for p in "$@"; do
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
    lom_build_in build "$@"
}

# lom_build_in <folder> [cmake options...] [-- targets...]
# lom_build into another build folder.
lom_build_in() {
    local top
    top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    local folder="$top/$1"
    shift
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
    cmake -S "$top" -B "$folder" -G Ninja -DLOM_QUICK_BUILD=ON "${options[@]}"
    if [ ${#targets[@]} -gt 0 ]; then
        cmake --build "$folder" --target "${targets[@]}"
    else
        cmake --build "$folder"
    fi
}

# lom_sanitize_tests
# Builds every test program and the fuzz corpus replay once more in ./build-sanitize (Debug,
# AddressSanitizer and UndefinedBehaviorSanitizer, no benchmarks) and runs them headless;
# any report fails its test. The libraries' tests run in four shards each
# (<program>.shard<k>); the window tests (test_app, test_dialogs, test_graphs) run whole, one
# process each (<program>.whole, without the tests that fork, as in the normal run), which
# takes a fraction of the time of their shards there. The reports suppressed, all from
# outside this program, are listed in tools/asan.supp, tools/ubsan.supp and tools/lsan.supp.
LOM_SANITIZED_TESTS=(test_foundation test_foundation_widgets test_stats test_speciesdb test_table
                     test_commands test_analyses test_fuzz)
LOM_SANITIZED_WHOLE=(test_app test_dialogs test_graphs)
lom_sanitize_tests() {
    local top
    top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    lom_build_in build-sanitize -DCMAKE_BUILD_TYPE=Debug -DLOM_SANITIZE=ON -DLOM_BUILD_TESTS=ON \
        -DLOM_BUILD_BENCH=OFF -DLOM_WERROR=ON -- lom_program_files "${LOM_SANITIZED_TESTS[@]}" \
        "${LOM_SANITIZED_WHOLE[@]}"
    local pattern
    pattern="^(($(IFS='|'; echo "${LOM_SANITIZED_TESTS[*]}"))\\.|($(IFS='|'; echo "${LOM_SANITIZED_WHOLE[*]}"))\\.whole\$)"
    (
        cd "$top/build-sanitize"
        export ASAN_OPTIONS="strict_string_checks=1:check_initialization_order=1:suppressions=$top/tools/asan.supp"
        export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$top/tools/ubsan.supp"
        export LSAN_OPTIONS="suppressions=$top/tools/lsan.supp"
        QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" -R "$pattern"
    )
}
