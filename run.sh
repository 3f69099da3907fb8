#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lomarix (on the demo table unless one is given).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$top/tools/setup.sh"
lom_install_packages
lom_build -- lomarix

table="${1:-}"
if [ -z "$table" ] && [ -f "$top/build/bin/Demo.tab" ]; then
    table="$top/build/bin/Demo.tab"
fi
args=()
[ -n "$table" ] && args+=("$table")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a "$top/build/bin/lomarix" "${args[@]}"
fi
exec "$top/build/bin/lomarix" "${args[@]}"
