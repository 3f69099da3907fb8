#!/usr/bin/env bash
# Regenerates the performance tables of docs/performance.md (the README's short table of the
# main jobs against R is taken from them) from one run of the benchmarks at the current
# commit, each pinned to one core: prints the commit (and whether the tree holds changes not
# committed) above a Markdown table of every job's first call, warm call, floor, the first
# call's ratio to the floor, and R's time, with the notes the benchmarks give below it; then
# the growth of the quadratic jobs and of reading with the number of relevés.
#
#   bench/readme_table.sh [--build DIR] [--core N] [--no-r] [--no-growth] [--no-threads] [--log FILE]
#
#   --build DIR   the build folder whose bin/ holds the benchmarks (default: build/)
#   --core N      the core the benchmarks run on (default 7)
#   --no-r        leaves the R peers out (they take several minutes); the R column shows –
#   --no-growth   leaves the growth series out (they take several minutes and up to 4 GB)
#   --no-threads  leaves the multi-core runs out (they use every core: run them alone)
#   --log FILE    where the benchmarks' own output goes (default: DIR/readme_table.log)
#
# Every benchmark checks that its work was done before it reports a time and ends each job
# in a line "FIGURE<TAB>key<TAB>first<TAB>warm<TAB>floor<TAB>R<TAB>ok|FAILED<TAB>note"
# (bench/tablegen/benchfigure.h). The first call and the floor each run in a process of their
# own that first reads the table file (bench/tablegen/benchsteps.h), so that both start from
# the same state. Each size of a growth series gives the medians of three such paired rounds
# in a line "GROWTH<TAB>key<TAB>n<TAB>command s<TAB>floor s<TAB>command MB<TAB>floor MB<TAB>ok|FAILED";
# the exponent is the slope of a least-squares line through log time against log n. The
# script stops with an error, and prints no table, when a benchmark fails, a job's check
# failed or a job of the table is missing.
set -euo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/build"
core=7
log=""
withR=1
withGrowth=1
withThreads=1
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build="$(cd "$2" && pwd)"; shift 2 ;;
    --core) core="$2"; shift 2 ;;
    --no-r) withR=0; shift ;;
    --no-growth) withGrowth=0; shift ;;
    --no-threads) withThreads=0; shift ;;
    --log) log="$2"; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--core N] [--no-r] [--no-growth] [--no-threads] [--log FILE]" >&2; exit 2 ;;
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

# A benchmark whose source this tree holds (bench/<name without bench_>/) must be built; one
# whose source is not here is left out with its rows.
present() {
    [ -d "$top/bench/${1#bench_}" ]
}
for program in bench_tablefile bench_windowopen bench_calc bench_analyses bench_compare bench_speciesdb bench_threads; do
    present "$program" || continue
    [ -x "$bin/$program" ] || fail "no $bin/$program: build the benchmarks first (-DLOM_BUILD_BENCH=ON)"
done
command -v taskset >/dev/null || fail "taskset is needed to pin the benchmarks to one core"
if [ "$withR" -eq 1 ] && ! command -v Rscript >/dev/null; then
    echo "readme_table.sh: no Rscript; the R column stays empty" >&2
    withR=0
fi
# The R packages the peers use, installed as tools/setup.sh installs the build's packages
# when missing; a package that cannot be had leaves out the R figures that need it.
rPackages=(r-cran-vegan r-cran-labdsv)
declare -A rFiguresOf=(
    [r-cran-vegan]="Shannon diversity (vegan::diversity), determination Bray–Curtis (vegan::vegdist)"
    [r-cran-labdsv]="synoptic table (labdsv::indval)"
)
rPackageMissing() {
    ! dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}
if [ "$withR" -eq 1 ] && command -v dpkg-query >/dev/null; then
    wanting=()
    for package in "${rPackages[@]}"; do
        rPackageMissing "$package" && wanting+=("$package")
    done
    if [ ${#wanting[@]} -gt 0 ]; then
        echo "readme_table.sh: installing the R packages ${wanting[*]} ..." >&2
        # shellcheck source=../tools/setup.sh
        (source "$top/tools/setup.sh" && lom_install_packages "${wanting[@]}") >&2 || true
        for package in "${wanting[@]}"; do
            rPackageMissing "$package" \
                && echo "readme_table.sh: $package is missing and could not be installed; the R column leaves out: ${rFiguresOf[$package]}" >&2
        done
    fi
fi
if [ "$withR" -eq 0 ]; then
    export LOM_BENCH_NO_R=1
else
    unset LOM_BENCH_NO_R
fi
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

commit="$(git -C "$top" rev-parse HEAD)"
if [ -n "$(git -C "$top" status --porcelain)" ]; then
    state="with changes not committed"
else
    state="clean tree"
fi

# The runs: each benchmark with its arguments, one line each; a run starting with "*" is not
# pinned (it times its threads on every core the machine offers and says the load).
runs=(
    "bench_tablefile 20000 3000"
    "bench_tablefile --oneline 26000000"
    "bench_windowopen"
    "bench_windowopen --margins"
    "bench_windowopen --start 7"
    "bench_calc --rounds 9"
    "bench_analyses synoptic 7"
    "bench_analyses pca 7"
    "bench_analyses firstcalls 9"
    "bench_analyses beta"
    "bench_compare square"
    "bench_speciesdb"
    "*bench_threads"
)
[ "$withThreads" -eq 1 ] || unset 'runs[${#runs[@]}-1]'
# The growth series: the determination (Bray–Curtis, all values and best rank), the beta
# diversity, the synoptic table and reading at 2,500 … 20,000 relevés.
growthRuns=(
    "bench_tablefile 2500 3000 5000 3000 10000 3000 20000 3000"
    "bench_analyses growth 2500 5000 10000 20000"
    "bench_compare growth 2500 5000 10000 20000"
)
[ "$withGrowth" -eq 1 ] || growthRuns=()

# Runs one benchmark pinned to the core (or on every core), its output into the log; stops
# when it fails. A benchmark whose source is not in this tree gives no output.
run() {
    local words pin=(taskset -c "$core") each="$1"
    output=""
    if [ "${each:0:1}" = "*" ]; then
        pin=()
        each="${each:1}"
    fi
    read -r -a words <<<"$each"
    if ! present "${words[0]}"; then
        echo "== $each: not in this tree, left out" >>"$log"
        return 0
    fi
    echo "== ${pin[*]} $each" >>"$log"
    echo "running $each ${pin[*]:+on core $core }..." >&2
    if ! output="$("${pin[@]}" "$bin/${words[0]}" "${words[@]:1}" 2>&1)"; then
        echo "$output" >>"$log"
        fail "$each failed"
    fi
    echo "$output" >>"$log"
}
figures=""
for each in "${runs[@]}"; do
    run "$each"
    figures+="$(grep '^FIGURE	' <<<"$output" || true)"$'\n'
done
growth=""
for each in "${growthRuns[@]}"; do
    run "$each"
    growth+="$(grep '^GROWTH	' <<<"$output" || true)"$'\n'
done

# The table's rows in order: key, job, and what R's time is of. A job of a benchmark that is not
# in this tree is left out; figure lines of keys not named here follow as rows of their own,
# named by their keys, in the order the benchmarks printed them.
rows='read-20000x3000|read the table file (the whole-file reader)|`read.delim`
import-20000x3000|text import "line by line"|
read-oneline|read the table file, one line of 26 M cells (208 MB)|
import-oneline|text import "line by line", the same line|
open-20000x3000|open the table in the window, to the first paint of its four panes (floor: the whole-file reader alone, same run)|
open-margins-20000x3000|the same with every statistic of the margins shown|
start-20000x3000|start the program with the table named on its command line, to the first paint (processor time of the whole process; floor: the whole-file reader in a fresh process)|
rowsummaries|row summaries of the 15 numeric header rows (mean, median, sd, min, max, count)|one `apply` of the six
columnstatistics|column statistics of 20,000 relevés (the same six over 15 rows)|`apply`
sqrt|cover transformation, square root|`sqrt(X)`
recode|cover transformation, recode to percent|class means by index
shannon|Shannon diversity of all relevés|`vegan::diversity`
occurrence|species occurrence (entries and cover totals)|`colSums`
shannon-read|Shannon diversity, first call in a process that has only read the table, its heap set up as the program'"'"'s|
occurrence-read|species occurrence, the same|
speciesscores|species scores of the 15 numeric header rows over 3,000 species (each row'"'"'s mean over the relevés holding the species)|presences `%*%` the rows
regression|linear regression of a numeric header row on the other 14, with its report|`summary(lm())`
lda|discriminant analysis of 5 numeric header rows in 12 groups, 5 axes as header rows|`MASS::lda` and `predict`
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
lookup-id|2 M species-name look-ups by taxon ID|`match`
rowmajor-det-brayall-5000|determination 5,000 × 5,000, Bray–Curtis, all values, beside a row-major floor|
rowmajor-det-brayall-10000|determination 10,000 × 10,000, the same|
rowmajor-det-brayall-20000|determination 20,000 × 20,000, the same|'

# The benchmark of each job whose source may be missing from the tree.
benchmarkOf() {
    case "$1" in
    open-*) echo bench_windowopen ;;
    rowmajor-*) echo bench_threads ;;
    *) echo "" ;;
    esac
}
# Every row must have its figure, once, with its check passed; every figure line too.
kept=""
while IFS='|' read -r key label peer; do
    program="$(benchmarkOf "$key")"
    if [ -n "$program" ] && { ! present "$program" || { [ "$program" = bench_threads ] && [ "$withThreads" -eq 0 ]; }; }; then
        continue
    fi
    count="$(awk -F'\t' -v k="$key" '$2 == k' <<<"$figures" | wc -l)"
    [ "$count" -eq 1 ] || fail "the job $key gave $count figure lines, not one"
    kept+="$key|$label|$peer"$'\n'
done <<<"$rows"
failed="$(awk -F'\t' '$1 == "FIGURE" && $7 != "ok" { print $2 }' <<<"$figures" | tr '\n' ' ')"
[ -z "$failed" ] || fail "these jobs failed their check of the work: $failed"
rows="$(awk -F'\t' -v known="$kept" '
    BEGIN { n = split(known, lines, "\n"); for (i = 1; i <= n; ++i) { split(lines[i], part, "|"); named[part[1]] = 1 } }
    $1 == "FIGURE" && !($2 in named) && !($2 in seen) && $2 !~ /^threads-/ { seen[$2] = 1; extra = extra $2 "|" $2 "|\n" }
    END { printf "%s%s", known, extra }' <<<"$figures")"
rows="${rows%$'\n'}"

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

# The multi-core runs: wall time on 1, 2, 4 and 8 threads against the floor's processor time
# on one core, with the load the machine had while they ran.
if grep -q '^FIGURE	threads-' <<<"$figures"; then
    echo
    echo "The quadratic jobs on every core (\`bench_threads\`, 20,000 relevés, not pinned): wall time on each number of threads, in brackets the speed-up over the plain loop's processor time on one core; the load average (1 minute) before the 8-thread run."
    echo
    awk -F'\t' '
        function seconds(t) { return t + 0 >= 100 ? sprintf("%.0f s", t) : sprintf("%.3g s", t) }
        $1 == "FIGURE" && $2 ~ /^threads-/ {
            key = $2; threads = key; sub(/.*-t/, "", threads); sub(/-t[0-9]+$/, "", key)
            if (!(key in known)) { known[key] = 1; keys[++count] = key }
            if (!(threads in seenCount)) { seenCount[threads] = 1; counts[++countCount] = threads }
            wall[key, threads] = $3; floor[key] = $5
            if (match($8, /load average [0-9.]+/)) load[key] = substr($8, RSTART + 13, RLENGTH - 13)
        }
        END {
            split("threads-det-brayall|determination, Bray–Curtis, all values;threads-det-braybest|determination, Bray–Curtis, best rank;threads-beta|beta diversity", names, ";")
            for (i in names) { split(names[i], part, "|"); label[part[1]] = part[2] }
            head = "| job | floor, one core |"; rule = "|---|---|"
            for (j = 1; j <= countCount; ++j) { head = head " " counts[j] " thread" (counts[j] == 1 ? "" : "s") " |"; rule = rule "---|" }
            print head " load |"; print rule "---|"
            for (i = 1; i <= count; ++i) {
                k = keys[i]; line = "| " (k in label ? label[k] : k) " | " seconds(floor[k]) " |"
                for (j = 1; j <= countCount; ++j) {
                    w = wall[k, counts[j]]
                    line = line " " (w == "" ? "–" : seconds(w) " (" sprintf("%.2f×", floor[k] / w) ")") " |"
                }
                print line " " (k in load ? load[k] : "–") " |"
            }
        }' <<<"$figures"
fi

# Rows whose first call is below 0.8× its floor need a reason in the README.
awk -F'\t' '$1 == "FIGURE" && $2 !~ /^threads-/ && $5 != "-" && $5 + 0 > 0 && $3 / $5 < 0.8 {
    printf "readme_table.sh: %s: first call %.2f× its floor; the README must say why\n", $2, $3 / $5 }' \
    <<<"$figures" >&2

[ "$withGrowth" -eq 1 ] || exit 0
growthRows='det-brayall|determination n × n, Bray–Curtis, all n² values
det-braybest|determination n × n, Bray–Curtis, best rank
beta|beta diversity of n relevés
synoptic-indval|synoptic table, 50 groups, n relevés, IndVal, with its result window
read|read the table file, n relevés × 3,000 species'
while IFS='|' read -r key _; do
    count="$(awk -F'\t' -v k="$key" '$2 == k' <<<"$growth" | wc -l)"
    [ "$count" -ge 2 ] || fail "the growth of $key has $count sizes, not at least two"
    bad="$(awk -F'\t' -v k="$key" '$2 == k && $8 != "ok"' <<<"$growth" | wc -l)"
    [ "$bad" -eq 0 ] || fail "the growth of $key failed its check of the work"
done <<<"$growthRows"
echo
echo "Growth with the number of relevés n (3,000 species, 3 % filled), first calls, each and its floor in a process of its own, the medians of three paired rounds; the exponent b of time ∝ n^b is fitted by least squares over all sizes; peak memory is what the call added to its process (for reading, the whole process)."
echo
awk -F'\t' -v rows="$growthRows" '
    function seconds(t) { return t == "-" ? "–" : (t + 0 >= 100 ? sprintf("%.0f s", t) : sprintf("%.3g s", t)) }
    # A whole number with a comma between thousands.
    function grouped(v,    t) { t = sprintf("%d", v); while (t ~ /[0-9][0-9][0-9][0-9]/) sub(/[0-9][0-9][0-9]($|,)/, ",&", t); return t }
    # The slope of log time against log n over the sizes of key k in `which` (3: command, 4: floor).
    function exponent(k, which,    i, x, y, sx, sy, sxx, sxy, m) {
        m = 0; sx = sy = sxx = sxy = 0
        for (i = 1; i <= count[k]; ++i) {
            if (value[k, i, which] == "-" || value[k, i, which] + 0 <= 0) continue
            x = log(size[k, i]); y = log(value[k, i, which]); ++m
            sx += x; sy += y; sxx += x * x; sxy += x * y
        }
        if (m < 2 || m * sxx - sx * sx == 0) return "–"
        return sprintf("%.2f", (m * sxy - sx * sy) / (m * sxx - sx * sx))
    }
    $1 == "GROWTH" {
        i = ++count[$2]; size[$2, i] = $3; value[$2, i, 3] = $4; value[$2, i, 4] = $5
        memory[$2, i] = $6; floorMemory[$2, i] = $7
        if (!($3 in known)) { known[$3] = 1; sizes[++sizeCount] = $3 }
    }
    END {
        head = "| job |"; rule = "|---|"
        for (j = 1; j <= sizeCount; ++j) { head = head " n = " grouped(sizes[j]) " |"; rule = rule "---|" }
        print head " exponent (floor) | peak memory at the largest n (floor) |"
        print rule "---|---|"
        n = split(rows, lines, "\n")
        for (r = 1; r <= n; ++r) {
            split(lines[r], part, "|"); k = part[1]
            line = "| " part[2] " |"
            for (j = 1; j <= sizeCount; ++j) {
                cell = "–"
                for (i = 1; i <= count[k]; ++i)
                    if (size[k, i] == sizes[j]) cell = seconds(value[k, i, 3]) " (" seconds(value[k, i, 4]) ")"
                line = line " " cell " |"
            }
            last = count[k]
            printf "%s %s (%s) | %.0f MB (%.0f MB) |\n", line, exponent(k, 3), exponent(k, 4), memory[k, last],
                floorMemory[k, last]
        }
    }' <<<"$growth"
