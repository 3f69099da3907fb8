#!/usr/bin/env bash
# Regenerates the README's performance table from one run of the benchmarks at the current
# commit, each pinned to one core: prints the commit (and whether the tree holds changes not
# committed) above a Markdown table of every job's first call, warm call, floor, the first
# call's ratio to the floor, and R's time, with the notes the benchmarks give below it.
#
#   bench/readme_table.sh [--build DIR] [--core N] [--no-r] [--log FILE]
#
#   --build DIR   the build folder whose bin/ holds the benchmarks (default: build/)
#   --core N      the core the benchmarks run on (default 7)
#   --no-r        leaves the R peers out (they take several minutes); the R column shows –
#   --log FILE    where the benchmarks' own output goes (default: DIR/readme_table.log)
#
# Every benchmark checks that its work was done before it reports a time and ends each job
# in a line "FIGURE<TAB>key<TAB>first<TAB>warm<TAB>floor<TAB>R<TAB>ok|FAILED<TAB>note"
# (bench/tablegen/benchfigure.h). The script stops with an error, and prints no table, when
# a benchmark fails, a job's check failed or a job of the table is missing.
set -euo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/build"
core=7
log=""
withR=1
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build="$(cd "$2" && pwd)"; shift 2 ;;
    --core) core="$2"; shift 2 ;;
    --no-r) withR=0; shift ;;
    --log) log="$2"; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--core N] [--no-r] [--log FILE]" >&2; exit 2 ;;
    esac
done
bin="$build/bin"
log="${log:-$build/readme_table.log}"
: >"$log"

fail() {
    echo "readme_table.sh: $*" >&2
    echo "readme_table.sh: the benchmarks' output is in $log" >&2
    exit 1
}

for program in bench_tablefile bench_windowopen bench_calc bench_analyses bench_compare bench_speciesdb; do
    [ -x "$bin/$program" ] || fail "no $bin/$program: build the benchmarks first (-DLOM_BUILD_BENCH=ON)"
done
command -v taskset >/dev/null || fail "taskset is needed to pin the benchmarks to one core"
if [ "$withR" -eq 1 ] && ! command -v Rscript >/dev/null; then
    echo "readme_table.sh: no Rscript; the R column stays empty" >&2
    withR=0
fi
if [ "$withR" -eq 0 ]; then
    export LOM_BENCH_NO_R=1
else
    unset LOM_BENCH_NO_R
fi
export QT_QPA_PLATFORM=offscreen

commit="$(git -C "$top" rev-parse HEAD)"
if [ -n "$(git -C "$top" status --porcelain)" ]; then
    state="with changes not committed"
else
    state="clean tree"
fi

# The runs: each benchmark with its arguments, one line each.
runs=(
    "bench_tablefile 20000 3000"
    "bench_tablefile --oneline 26000000"
    "bench_windowopen"
    "bench_windowopen --margins"
    "bench_calc"
    "bench_analyses synoptic"
    "bench_analyses pca"
    "bench_analyses beta"
    "bench_compare square"
    "bench_speciesdb"
)
figures=""
for run in "${runs[@]}"; do
    read -r -a words <<<"$run"
    echo "== taskset -c $core $run" >>"$log"
    echo "running $run on core $core ..." >&2
    if ! output="$(taskset -c "$core" "$bin/${words[0]}" "${words[@]:1}" 2>&1)"; then
        echo "$output" >>"$log"
        fail "$run failed"
    fi
    echo "$output" >>"$log"
    figures+="$(grep '^FIGURE	' <<<"$output" || true)"$'\n'
done

# The table's rows in order: key, job, and what R's time is of.
rows='read-20000x3000|read the table file (the whole-file reader)|`read.delim`
import-20000x3000|text import "line by line"|
read-oneline|read the table file, one line of 26 M cells (208 MB)|
import-oneline|text import "line by line", the same line|
open-20000x3000|open the table in the window, to the first paint of its four panes (floor: the whole-file reader alone, same run)|
open-margins-20000x3000|the same with every statistic of the margins shown|
rowsummaries|row summaries of the 15 numeric header rows (mean, median, sd, min, max, count)|`rowMeans`, `apply`
columnstatistics|column statistics of 20,000 relevés (the same six over 15 rows)|`apply`
sqrt|cover transformation, square root|`sqrt(X)`
recode|cover transformation, recode to percent|class means by index
shannon|Shannon diversity of all relevés|`vegan::diversity`
occurrence|species occurrence (entries and cover totals)|`colSums`
speciesscores|species scores of the 15 numeric header rows over 3,000 species (each row'"'"'s mean over the relevés holding the species)|presences `%*%` the rows
synoptic-phi|synoptic table, 50 groups, 5,000 relevés, phi, with its result window|`labdsv::indval` without permutations
synoptic-indval|synoptic table, 50 groups, 5,000 relevés, IndVal, with its result window|`labdsv::indval` without permutations
pca|PCA, 500 relevés × 300 species, 5 axes and their shares|`prcomp`
beta|beta diversity of 20,000 relevés, progress shown after 1 s|
det-braybest|determination 5,000 × 5,000, Bray–Curtis, best rank|`vegdist`, all pairs
det-all10best|determination 5,000 × 5,000, best rank, 10 indices|Jaccard alone, by `crossprod`
det-brayall|determination 5,000 × 5,000, Bray–Curtis, all 25 M values|`vegdist`
det-jaccardall|determination 5,000 × 5,000, Jaccard, all 25 M values|`crossprod` and `as.character`
det-maarelall|determination 5,000 × 5,000, van der Maarel, all 25 M values|
lookup-plain|2 M species-name look-ups by plain name, 30,000-record list|`match` in lower case
lookup-full|2 M species-name look-ups by full name|`match` in lower case
lookup-id|2 M species-name look-ups by taxon ID|`match`'

# Every row must have its figure, once, with its check passed.
while IFS='|' read -r key _ _; do
    count="$(awk -F'\t' -v k="$key" '$2 == k' <<<"$figures" | wc -l)"
    [ "$count" -eq 1 ] || fail "the job $key gave $count figure lines, not one"
    status="$(awk -F'\t' -v k="$key" '$2 == k { print $7 }' <<<"$figures")"
    [ "$status" = ok ] || fail "the job $key failed its check of the work"
done <<<"$rows"

echo "Figures at commit $commit ($state), processor time on core $core; R peers $([ "$withR" -eq 1 ] && echo run || echo 'not run')."
echo
awk -F'\t' -v rows="$rows" '
    # Seconds with three significant digits, whole seconds from 100 s on; – for none.
    function seconds(t) {
        if (t == "-") return "–"
        if (t + 0 >= 100) return sprintf("%.0f s", t)
        return sprintf("%.3g s", t)
    }
    $1 == "FIGURE" { first[$2] = $3; warm[$2] = $4; floor[$2] = $5; r[$2] = $6; note[$2] = $8 }
    END {
        print "| job (20,000 relevés × 3,000 species unless said) | first call | warm | floor | first / floor | R |"
        print "|---|---|---|---|---|---|"
        n = split(rows, lines, "\n")
        for (i = 1; i <= n; ++i) {
            split(lines[i], part, "|")
            k = part[1]
            ratio = (floor[k] == "-" || floor[k] + 0 <= 0) ? "–" : sprintf("%.2f×", first[k] / floor[k])
            peer = seconds(r[k])
            if (peer != "–" && part[3] != "") peer = peer " (" part[3] ")"
            printf "| %s | %s | %s | %s | %s | %s |\n", part[2], seconds(first[k]), seconds(warm[k]),
                seconds(floor[k]), ratio, peer
        }
        print ""
        for (i = 1; i <= n; ++i) {
            split(lines[i], part, "|")
            if (note[part[1]] != "") printf "- %s: %s.\n", part[2], note[part[1]]
        }
    }' <<<"$figures"
