#!/usr/bin/env bash
# Paired rounds of one bench_calc job from two builds and its floor, alternated on one core: per
# side the medians and ranges of the first and the second call's processor time and page faults
# (each process reads the table and calls the command three times, see bench_calc --step).
# usage: paired.sh <old bench_calc> <new bench_calc> [core [rounds [job [table file]]]]
# (default core 7, 7 rounds, job speciesscores; without a table file the new build writes the
# 20,000 x 3,000 table into a temporary folder). The floor is the new build's.
set -euo pipefail
old="$1"; new="$2"; core="${3:-7}"; rounds="${4:-7}"; job="${5:-speciesscores}"; table="${6:-}"
folder=$(mktemp -d)
if [ -z "$table" ]; then
    table="$folder/generated.tab"
    QT_QPA_PLATFORM=offscreen "$new" --write "$table" >/dev/null
fi
log="$folder/rounds.log"
for ((r = 1; r <= rounds; ++r)); do
    # Which side goes first turns from round to round.
    case $((r % 3)) in
        1) order=(old new floor) ;;
        2) order=(new floor old) ;;
        0) order=(floor old new) ;;
    esac
    for side in "${order[@]}"; do
        bin=$new; kind=command
        [ "$side" = old ] && bin=$old
        [ "$side" = floor ] && kind=floor
        out=$(QT_QPA_PLATFORM=offscreen taskset -c "$core" "$bin" --step "$job" "$kind" "$table" 2>/dev/null) || {
            echo "$side: the step failed" >&2; exit 1; }
        grep -q $'^STEP\t.*\tok\t' <<<"$out" || { echo "$side: the step's check failed" >&2; exit 1; }
        # CALL<TAB>i<TAB>seconds<TAB>page faults<TAB>kernel seconds
        awk -F'\t' -v side="$side" '$1 == "CALL" { print side, $2, $3, $4, $5 }' <<<"$out" >>"$log"
    done
done
awk '
function sorted(list, a,   n, i, j, t) { n = split(list, a, " "); for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t } return n }
function median(list,   a, n) { n = sorted(list, a); return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
function low(list,   a) { sorted(list, a); return a[1] }
function high(list,   a, n) { n = sorted(list, a); return a[n] }
{ t[$1, $2] = t[$1, $2] " " $3; f[$1, $2] = f[$1, $2] " " $4; k[$1, $2] = k[$1, $2] " " $5 }
END {
    printf "| side | first call median (range) | second call median (range) | second / first | page faults first, second (medians) | kernel time first, second (medians) |\n|---|---|---|---|---|---|\n"
    split("old new floor", sides, " ")
    for (s = 1; s <= 3; ++s) { x = sides[s]
        m1 = median(t[x, 1]); m2 = median(t[x, 2])
        printf "| %s | %.4f s (%.4f–%.4f) | %.4f s (%.4f–%.4f) | %.2f× | %d, %d | %.4f s, %.4f s |\n", x, m1, low(t[x, 1]), high(t[x, 1]),
            m2, low(t[x, 2]), high(t[x, 2]), m2 / m1, median(f[x, 1]), median(f[x, 2]), median(k[x, 1]), median(k[x, 2]) }
    printf "new / old: first call %.2f×, second call %.2f×; new second call / floor first run %.2f×\n",
        median(t["new", 1]) / median(t["old", 1]), median(t["new", 2]) / median(t["old", 2]), median(t["new", 2]) / median(t["floor", 1])
}' "$log"
echo "job $job, $rounds rounds on core $core; load average $(cut -d' ' -f1-3 /proc/loadavg) at the end; every call: $log"
