#!/usr/bin/env bash
# Paired rounds of one bench_calc job from several builds and its floor, alternated on one core:
# per build the medians and ranges of the first and the second call's processor time, page
# faults and time in the kernel (each process reads the table and calls the command three
# times, see bench_calc --step).
# usage: paired.sh [-c core] [-r rounds] [-j job] [-t table file] name=bench_calc ...
# (default core 7, 7 rounds, job speciesscores; without a table file the last build writes the
# 20,000 x 3,000 table into a temporary folder). The floor is the last build's; the ratios are
# of the last build against each other one.
set -euo pipefail
core=7; rounds=7; job=speciesscores; table=
while getopts c:r:j:t: option; do
    case $option in
        c) core=$OPTARG ;; r) rounds=$OPTARG ;; j) job=$OPTARG ;; t) table=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || { echo "usage: $0 [-c core] [-r rounds] [-j job] [-t table] name=bench_calc ..." >&2; exit 2; }
names=(); bins=()
for build in "$@"; do names+=("${build%%=*}"); bins+=("${build#*=}"); done
last=${bins[-1]}
names+=(floor); bins+=("$last")
folder=$(mktemp -d)
if [ -z "$table" ]; then
    table="$folder/generated.tab"
    # The regression and the discriminant analysis read the table with the categorical row.
    writer=--write
    case $job in regression|lda) writer=--write-models ;; esac
    QT_QPA_PLATFORM=offscreen "$last" "$writer" "$table" >/dev/null
fi
log="$folder/rounds.log"
sides=${#names[@]}
for ((r = 0; r < rounds; ++r)); do
    # The side that goes first turns from round to round.
    for ((k = 0; k < sides; ++k)); do
        s=$(((r + k) % sides))
        kind=command; [ "${names[s]}" = floor ] && kind=floor
        out=$(QT_QPA_PLATFORM=offscreen taskset -c "$core" "${bins[s]}" --step "$job" "$kind" "$table" 2>/dev/null) || {
            echo "${names[s]}: the step failed" >&2; exit 1; }
        grep -q $'^STEP\t.*\tok\t' <<<"$out" || { echo "${names[s]}: the step's check failed" >&2; exit 1; }
        # CALL<TAB>i<TAB>seconds<TAB>page faults<TAB>kernel seconds
        awk -F'\t' -v side="${names[s]}" '$1 == "CALL" { print side, $2, $3, $4, $5 }' <<<"$out" >>"$log"
    done
done
awk -v order="${names[*]}" '
function sorted(list, a,   n, i, j, t) { n = split(list, a, " "); for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t } return n }
function median(list,   a, n) { n = sorted(list, a); return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
function low(list,   a) { sorted(list, a); return a[1] }
function high(list,   a, n) { n = sorted(list, a); return a[n] }
{ t[$1, $2] = t[$1, $2] " " $3; f[$1, $2] = f[$1, $2] " " $4; k[$1, $2] = k[$1, $2] " " $5 }
END {
    printf "| build | first call median (range) | second call median (range) | second / first | page faults first, second (medians) | kernel time first, second (medians) |\n|---|---|---|---|---|---|\n"
    n = split(order, sides, " ")
    for (s = 1; s <= n; ++s) { x = sides[s]
        printf "| %s | %.4f s (%.4f–%.4f) | %.4f s (%.4f–%.4f) | %.2f× | %d, %d | %.4f s, %.4f s |\n", x,
            median(t[x, 1]), low(t[x, 1]), high(t[x, 1]), median(t[x, 2]), low(t[x, 2]), high(t[x, 2]),
            median(t[x, 2]) / median(t[x, 1]), median(f[x, 1]), median(f[x, 2]), median(k[x, 1]), median(k[x, 2]) }
    latest = sides[n - 1]
    for (s = 1; s < n - 1; ++s)
        printf "%s / %s: first call %.2f×, second call %.2f×\n", latest, sides[s],
            median(t[latest, 1]) / median(t[sides[s], 1]), median(t[latest, 2]) / median(t[sides[s], 2])
    printf "%s second call / floor first run: %.2f×\n", latest, median(t[latest, 2]) / median(t["floor", 1])
}' "$log"
echo "job $job, $rounds rounds on core $core; load average $(cut -d' ' -f1-3 /proc/loadavg) at the end; every call: $log"
