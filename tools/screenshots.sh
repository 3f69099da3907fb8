#!/usr/bin/env bash
# Starts Lomarix on a virtual screen on the demonstration table, marks four header rows,
# opens a scatter plot and writes one picture of the main window and one of the graph;
# then pictures of three German dialogs: a choice dialog (Zeilentyp ändern), the file
# dialog of Öffnen and the question whether to save the changed table.
#
#   tools/screenshots.sh [output folder]      (default: docs/)
#
# Needs a built program (build/bin/lomarix, e.g. from ./run.sh or the CMake commands) and
# Xvfb, xdotool and ImageMagick's import; missing packages are installed when run as root.
set -euo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$top/docs}"
bin="$top/build/bin"

if [ ! -x "$bin/lomarix" ]; then
    echo "No program in $bin: build it first (./run.sh, or cmake and cmake --build)." >&2
    exit 1
fi

needed=()
command -v Xvfb >/dev/null || needed+=(xvfb)
command -v xdotool >/dev/null || needed+=(xdotool)
command -v import >/dev/null || needed+=(imagemagick)
if [ ${#needed[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages: ${needed[*]} (install them, or run this as root)." >&2
        exit 1
    fi
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${needed[@]}"
fi

# A program folder of its own, so the pictures never depend on the user's settings: the
# main window at the top left showing all twelve header rows, the graph to its right with
# its legends inside the plot.
work="$(mktemp -d)"
cp -r "$bin/lomarix" "$bin/lomarixDlg.\$ms" "$bin/DB" "$bin/RCode" "$bin/Demo.tab" "$work/"
printf '%-24s%s\n' \
    MainGeometry 0,0,1000,760 \
    MainSplitters 300,700,400,300 \
    graphMainGeoSetting 560,120,760,560,720,470 \
    graphLaySettings 0001110 >"$work/lomarixSettings.\$vp"

# The first free display from :90 on.
display=90
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=":$display"
for _ in $(seq 50); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
done

(cd "$work" && exec ./lomarix Demo.tab >/dev/null 2>&1) &
app_pid=$!
main_window="$(xdotool search --sync --name '^Tabelle:' | head -1)"
sleep 1

# Mark the header rows Höhe (X), Deckung Krautschicht (Y), Neigung (symbol size) and
# Beweidet (colour) by their row heads: row i of the header pane sits at y = 113 + 28 (i - 1).
row_y() { echo $((113 + 28 * ($1 - 1))); }
xdotool mousemove --window "$main_window" 58 "$(row_y 4)" click 1
sleep 0.3
for row in 7 8 11; do
    xdotool mousemove --window "$main_window" 58 "$(row_y "$row")" keydown ctrl click 1 keyup ctrl
    sleep 0.3
done
mkdir -p "$out"
import -window "$main_window" "$out/screenshot-main.png"

# The program's visible windows, one id a line.
windows() { xdotool search --onlyvisible --pid "$app_pid" | sort; }
# Waits for a window that is not among the ids given and prints it; fails after 5 s.
new_window() {
    local found=""
    for _ in $(seq 50); do
        found="$(comm -13 <(echo "$1") <(windows) | head -1)"
        [ -n "$found" ] && break
        sleep 0.1
    done
    if [ -z "$found" ]; then
        echo "$2 did not open." >&2
        exit 1
    fi
    sleep 1
    echo "$found"
}

# Module → Streudiagramm.
before="$(windows)"
xdotool mousemove --window "$main_window" 564 8 click 1
sleep 0.5
xdotool mousemove --window "$main_window" 613 53 click 1
graph_window="$(new_window "$before" "The graph window")"
import -window "$graph_window" "$out/screenshot-graph.png"
written=("$out/screenshot-main.png" "$out/screenshot-graph.png")

# The dialogs, each opened by its keys after a click into the main window's header data
# (there is no window manager to give it the focus) and closed with Escape. The marked
# rows count as a change, so Öffnen first asks whether to save; its file dialog follows
# the answer Nein (Alt+N).
shoot() {
    local keys="$1" name="$2" what="$3" before dialog
    before="$(windows)"
    xdotool mousemove --window "$main_window" 400 "$(row_y 3)" click 1
    sleep 0.3
    xdotool key "$keys"
    dialog="$(new_window "$before" "The dialog $what")"
    if [ -n "${4:-}" ]; then
        before="$(windows)"
        xdotool mousemove --window "$dialog" 4 4 click 1 key "$4"
        dialog="$(new_window "$before" "The dialog $what")"
    fi
    import -window "$dialog" "$out/screenshot-$name.png"
    written+=("$out/screenshot-$name.png")
    xdotool mousemove --window "$dialog" 4 4 click 1 key Escape
    sleep 0.5
}
shoot ctrl+t dialog-choice "Zeilentyp ändern"
shoot ctrl+o dialog-question "Tabelle geändert"
shoot ctrl+o dialog-file "Öffnen" alt+n
echo "Written: ${written[*]}"
