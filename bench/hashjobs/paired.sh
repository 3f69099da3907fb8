#!/usr/bin/env bash
# Paired rounds of bench_hashjobs from two builds, alternated on one core: per job the medians
# and ranges of processor time and page faults of each build and the ratio of the medians.
# usage: paired.sh <old bench_hashjobs> <new bench_hashjobs> [core [rounds [jobs...]]]
set -euo pipefail
old="$1"; new="$2"; core="${3:-7}"; rounds="${4:-5}"
jobs=("${@:5}"); [ ${#jobs[@]} -gt 0 ] || jobs=(import cross criteria append link)
log=$(mktemp)
for job in "${jobs[@]}"; do
    for ((r = 1; r <= rounds; ++r)); do
        # Which build goes first alternates from round to round.
        if (( r % 2 )); then order=(old new); else order=(new old); fi
        for side in "${order[@]}"; do
            bin=$old; [ "$side" = new ] && bin=$new
            line=$(QT_QPA_PLATFORM=offscreen taskset -c "$core" "$bin" "$job") || { echo "$side $job: $line" >&2; exit 1; }
            echo "$side $line" >>"$log"
        done
    done
done
awk '
function median(list, n,   a, i, j, t) { split(list, a, " "); for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
function low(list, n,   a, i, m) { split(list, a, " "); m = a[1]; for (i = 2; i <= n; ++i) if (a[i] < m) m = a[i]; return m }
function high(list, n,   a, i, m) { split(list, a, " "); m = a[1]; for (i = 2; i <= n; ++i) if (a[i] > m) m = a[i]; return m }
{ key = $1 SUBSEP $2; t[key] = t[key] " " $3; f[key] = f[key] " " $5; n[key]++; if (!($2 in seen)) { seen[$2] = 1; order[++jobs] = $2 } }
END {
    printf "| job | old (47a3fd0) median, range | new median, range | new / old | page faults old → new (medians) |\n|---|---|---|---|---|\n"
    for (k = 1; k <= jobs; ++k) { j = order[k]; o = "old" SUBSEP j; w = "new" SUBSEP j
        mo = median(t[o], n[o]); mw = median(t[w], n[w])
        printf "| %s | %.4f s (%.4f–%.4f) | %.4f s (%.4f–%.4f) | %.2f× | %d → %d |\n", j, mo, low(t[o], n[o]), high(t[o], n[o]),
            mw, low(t[w], n[w]), high(t[w], n[w]), mw / mo, median(f[o], n[o]), median(f[w], n[w]) }
}' "$log"
echo "rounds: $rounds per job on core $core; every run: $log"
