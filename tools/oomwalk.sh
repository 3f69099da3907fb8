#!/usr/bin/env bash
# The whole walk of memory running out: every action of the main window, of a result-table
# window and of the graph window (the other radio choices of each command family's first
# dialog too), each run in a child process with its n-th allocation failing (n = 1, 2, 4 …
# until the action gets through) and under a byte budget doubling from 1 KB, armed as the
# action is triggered and, for the budget, after each of its first answers; then the main
# window's actions over a generated table of 2,000 releves and 600 species under budgets from
# 16 MB. Each run is checked afterwards (the process alive, no exception out of the slot, no
# window left, no wait cursor, the table as the message says) and, after a stop, the same
# action and the next one are run again with memory back and compared with their run in a
# process of their own. An end inside a library is the library's only where a room check
# made since the arming covered the refused block. Prints the figures of both modes, the
# faults by action and each kind of process end with its stack.
#
#   tools/oomwalk.sh [build folder] [parallel parts]     (default: build, 3 parts)
#
# Needs a built test_app (cmake --build <build folder> --target test_app). The runs of every
# part go to <build folder>/oomwalk/part<i>.tsv (action, mode, step, outcome, table left
# changed, wrong message, faults, kind of process end, class of the end: "inside <library>"
# or the program's, where the refused block was asked for, the answer after which the run
# was armed (0: at the trigger), failures put off inside Qt's steps that cannot be taken
# back, and of them those no room check covered), its report to part<i>.log. A part appends
# the runs of each item as the item's walk ends, so that a part ended early (kill its test_app
# by its process id) leaves the runs it made, and the figures below cover the items walked. The
# variables LOM_OOMWALK_ONLY (items, by name and separated by commas) and LOM_OOMWALK_TABLES
# ("demo" or "big") narrow the walk.
set -euo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$top/build}"
parts="${2:-3}"
test_app="$build/tests/test_app"
if [ ! -x "$test_app" ]; then
    echo "No $test_app: build it first (cmake --build $build --target test_app)." >&2
    exit 1
fi
out="$build/oomwalk"
mkdir -p "$out"
rm -f "$out"/part*.tsv "$out"/part*.log

pids=()
for ((i = 0; i < parts; i++)); do
    QT_QPA_PLATFORM=offscreen LOM_OOMWALK_PART="$i/$parts" LOM_OOMWALK_OUT="$out/part$i.tsv" \
        "$test_app" --gtest_also_run_disabled_tests --gtest_filter='OomWalk.DISABLED_WholeWalk' \
        >"$out/part$i.log" 2>&1 &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
if [ "$status" -ne 0 ]; then
    echo "A part of the walk did not finish; see $out/part*.log" >&2
fi

cat "$out"/part*.tsv >"$out/runs.tsv" 2>/dev/null || true
echo "== Figures (whole walk) =="
awk -F'\t' '
    { mode = $2; runs[mode]++; actions[mode, $1] = 1
      if ($4 == "ended") { ended[mode]++; endedAct[mode, $1] = 1; if ($9 ~ /^inside /) inside[mode]++; if ($9 ~ /no room check covering/) uncoveredEnd[mode]++ }
      changed[mode] += $5; wrong[mode] += $6; putOff[mode] += $12; uncovered[mode] += $13
      if ($7 != "") failing[mode, $1] = 1 }
    END {
      for (m in runs) {
        a = 0; e = 0; f = 0
        for (k in actions) { split(k, p, SUBSEP); if (p[1] == m) a++ }
        for (k in endedAct) { split(k, p, SUBSEP); if (p[1] == m) e++ }
        for (k in failing) { split(k, p, SUBSEP); if (p[1] == m) f++ }
        printf "%s: %d actions, %d runs, %d processes ended in %d actions (%d inside libraries, %d inside a library with no room check covering the refused block), %d tables left changed, %d wrong messages, %d failures put off inside Qt (%d with no room check covering them), %d actions with faults\n",
               m, a, runs[m], ended[m] + 0, e, inside[m] + 0, uncoveredEnd[m] + 0, changed[m] + 0, wrong[m] + 0, putOff[m] + 0, uncovered[m] + 0, f
      }
    }' "$out/runs.tsv"
echo
echo "== Actions with faults (runs with a fault, by mode) =="
awk -F'\t' '$7 != "" { n[$1 "\t" $2]++ } END { for (k in n) printf "%s\t%d\n", k, n[k] }' "$out/runs.tsv" | sort
echo
echo "== Faults other than process ends, by kind =="
awk -F'\t' '$7 != "" { n = split($7, f, " \\| "); for (i = 1; i <= n; i++) if (f[i] !~ /^the process ended/) { g = f[i]; c[g]++; if (!(g in ex)) ex[g] = $1 " (" $2 " " $3 ")" } }
    END { for (g in c) printf "%5d  %s   (e.g. %s)\n", c[g], g, ex[g] }' "$out/runs.tsv" | sort -rn | head -80
echo
echo "== Process ends by class (where the end lies, and who asked for the refused block) =="
awk -F'\t' '$4 == "ended" { c[$2 ": " $9]++ } END { for (k in c) printf "%5d  %s\n", c[k], k }' "$out/runs.tsv" | sort -rn
echo
echo "== Process ends by kind (stacks and refused allocations in $out/part*.log) =="
awk -F'\t' '$4 == "ended" { c[$9 " | " $8 " | failed: " $10]++ } END { for (k in c) printf "%5d  %s\n", c[k], k }' "$out/runs.tsv" | sort -rn
exit "$status"
