#!/usr/bin/env bash
# The program's start on a real display: under Xvfb with a window manager (openbox where it is
# installed), the program started with the generated table named on its command line, to the
# first paint of its four panes, beside the whole-file reader's first call in a fresh process.
# Both are processor time (the program's: its whole process from its start; the reader's: the
# call), alternated on one core, the side that goes first turning from round to round; Xvfb and
# the window manager (and a session message bus) run on a core of their own, as a user's display
# server does.
# usage: xvfb.sh [-c core] [-s server core] [-r rounds] [-b build folder] [-n] [-B]
#                [columns [speciesRows [headerRows]]]
# (default core 7, the server on the core below it (1 for core 0), 7 rounds, the worktree's
# build folder, 20,000 x 3,000 x 30; -n: no window manager; -B: no session bus). Prints every
# round, the medians, ranges and the ratio, and the load average.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
core=7; server=; rounds=7; build="$here/../../build"; manager=1; bus=1
while getopts c:s:r:b:nB option; do
    case $option in
        c) core=$OPTARG ;; s) server=$OPTARG ;; r) rounds=$OPTARG ;; b) build=$OPTARG ;; n) manager=0 ;; B) bus=0 ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ -n "$server" ] || server=$(( core > 0 ? core - 1 : 1 ))
bench="$build/bin/bench_windowopen"
[ -x "$bench" ] || { echo "no $bench: build the target bench_windowopen first" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 1; }
columns=${1:-20000}; species=${2:-3000}; heads=${3:-30}

folder=$(mktemp -d)
pids=()
finish() {
    # Only the processes this script started, by their ids.
    for ((i = ${#pids[@]} - 1; i >= 0; --i)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$folder"
}
trap finish EXIT

"$bench" --prepare "$folder" "$columns" "$species" "$heads" >/dev/null 2>&1
table="$folder/table.tab"
program="$folder/program/lomarix"

# A free display: Xvfb chooses it and writes its number.
taskset -c "$server" Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
pids+=($!)
for ((i = 0; i < 200; ++i)); do [ -s "$folder/display" ] && break; sleep 0.05; done
[ -s "$folder/display" ] || { echo "Xvfb did not start: $(cat "$folder/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$folder/display")"
wmname="none"
if [ "$manager" = 1 ]; then
    if command -v openbox >/dev/null; then
        taskset -c "$server" openbox --sm-disable >"$folder/wm.log" 2>&1 &
        pids+=($!)
        # The manager is up once it has named itself on the root window.
        for ((i = 0; i < 200; ++i)); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
            sleep 0.05
        done
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
            || { echo "openbox did not start: $(cat "$folder/wm.log")" >&2; exit 1; }
        wmname=openbox
    else
        echo "no window manager installed (apt-get install openbox): measured under Xvfb alone" >&2
    fi
fi

# A desktop session has its message bus: without one, Qt's connection to it (the accessibility
# bridge) would have the bus library start a helper program at every start, which a user's
# session never sees.
busname="no session bus"
if [ "$bus" = 0 ]; then
    unset DBUS_SESSION_BUS_ADDRESS
elif command -v dbus-daemon >/dev/null; then
    taskset -c "$server" dbus-daemon --session --nofork --print-address=4 4>"$folder/bus" 2>"$folder/bus.log" &
    pids+=($!)
    for ((i = 0; i < 200; ++i)); do [ -s "$folder/bus" ] && break; sleep 0.05; done
    [ -s "$folder/bus" ] || { echo "dbus-daemon did not start: $(cat "$folder/bus.log")" >&2; exit 1; }
    export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$folder/bus")
    busname="a session bus of its own"
else
    echo "no dbus-daemon installed: measured without a session bus" >&2
fi

expected="$columns x $species + $heads"
log="$folder/rounds.log"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
now() { date +%s.%N; }
runReader() {
    local out
    out=$(taskset -c "$core" env QT_QPA_PLATFORM=offscreen "$bench" --read-once "$table" 2>/dev/null) || return 1
    awk -F'\t' -v want="$expected" '$1 == "read" && $3 == want { print $2; found = 1 } END { exit !found }' <<<"$out"
}
runProgram() {
    local out
    out=$(taskset -c "$core" env QT_QPA_PLATFORM=xcb LOMARIX_FIRST_PAINT_EXIT=1 timeout 60 "$program" "$table" \
          2>"$folder/program.log") || return 1
    # "first paint<TAB>seconds<TAB>main=s application=s window=s opened=s"
    awk -F'\t' '$1 == "first paint" { print $2, $3; found = 1 } END { exit !found }' <<<"$out"
}
for ((r = 1; r <= rounds; ++r)); do
    for side in $( ((r % 2)) && echo "reader program" || echo "program reader"); do
        started=$(now)
        if [ "$side" = reader ]; then
            seconds=$(runReader) || { echo "round $r: the reader failed or read another shape" >&2; exit 1; }
        else
            seconds=$(runProgram) || { echo "round $r: the program gave no first paint: $(cat "$folder/program.log")" >&2
                                       exit 1; }
        fi
        wall=$(awk -v a="$started" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }')
        stages=${seconds#* }; [ "$stages" = "$seconds" ] && stages=
        seconds=${seconds%% *}
        echo "$side $seconds $wall $stages" >>"$log"
        printf 'round %d: %-7s %7.3f s cpu (%s s wall to its end) %s\n' "$r" "$side" "$seconds" "$wall" "$stages"
    done
done
awk -v rounds="$rounds" -v core="$core" -v server="$server" -v wm="$wmname" -v bus="$busname" -v shape="$expected" \
    -v before="$load_before" -v after="$(cut -d' ' -f1-3 /proc/loadavg)" '
function sorted(list, a,   n, i, j, t) { n = split(list, a, " "); for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t } return n }
function median(list,   a, n) { n = sorted(list, a); return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
function low(list,   a) { sorted(list, a); return a[1] }
function high(list,   a, n) { n = sorted(list, a); return a[n] }
{ t[$1] = t[$1] " " $2; w[$1] = w[$1] " " $3 }
$1 == "program" {
    # The stages the program noted: the time before its own code, the application object on the
    # display, the window built, the window shown and the table read, and the first paint.
    for (i = 4; i <= NF; ++i) { split($i, kv, "="); at[kv[1]] = kv[2] }
    part["1 before main"] = part["1 before main"] " " at["main"]
    part["2 application object"] = part["2 application object"] " " (at["application"] - at["main"])
    part["3 window built"] = part["3 window built"] " " (at["window"] - at["application"])
    part["4 shown and table read"] = part["4 shown and table read"] " " (at["opened"] - at["window"])
    part["5 first paint"] = part["5 first paint"] " " ($2 - at["opened"])
}
END {
    printf "program start to first paint: median %.3f s cpu (%.3f–%.3f), wall to its end %.3f s (%.3f–%.3f)\n",
        median(t["program"]), low(t["program"]), high(t["program"]), median(w["program"]), low(w["program"]), high(w["program"])
    printf "reader'\''s first call:          median %.3f s cpu (%.3f–%.3f)\n", median(t["reader"]), low(t["reader"]), high(t["reader"])
    printf "start / reader: %.2f× (medians; range of the rounds'\'' own ratios below)\n", median(t["program"]) / median(t["reader"])
    n = 0; for (k in part) names[++n] = k
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (names[j] < names[i]) { x = names[i]; names[i] = names[j]; names[j] = x }
    for (i = 1; i <= n; ++i)
        printf "  the program'\''s stage %-26s median %.3f s cpu (%.3f–%.3f)\n", substr(names[i], 3), median(part[names[i]]), low(part[names[i]]), high(part[names[i]])
    printf "table %s, %d rounds on core %d, Xvfb, window manager (%s) and %s on core %d; load average %s before, %s after\n",
        shape, rounds, core, wm, bus, server, before, after
}' "$log"
# Each round's own ratio (the program against the reader of the same round).
awk '{ v[NR] = $2; s[NR] = $1 } END { for (i = 1; i + 1 <= NR; i += 2) { p = s[i] == "program" ? v[i] / v[i + 1] : v[i + 1] / v[i]; r = r sprintf(" %.2f", p) } print "ratios by round:" r }' "$log"
