#!/usr/bin/env bash
# Renders the icons listed in sources.txt as 128-pixel PNG files beside it.
# Needs rsvg-convert (Debian package librsvg2-bin) and the breeze-icon-theme package;
# the PNG files are kept in the repository, so the build itself needs neither.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
theme=/usr/share/icons/breeze
while IFS=$'\t' read -r name src; do
    case "$name" in '#'*|'') continue ;; esac
    case "$src" in
        own:*) file="$here/${src#own:}" ;;
        *) file="$theme/$src" ;;
    esac
    rsvg-convert -w 128 -h 128 -o "$here/$name.png" "$file"
done < "$here/sources.txt"
