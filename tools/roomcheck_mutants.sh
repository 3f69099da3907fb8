#!/usr/bin/env bash
# Takes out each room check and the making of the reserve in turn and tells which test notices: a test run per place with that one check gone.
#
# Every place the program asks for room (requireRoom, requireRoomInPieces, requirePaneRoom, and
# haveRoom where its answer decides, as in LomApplication::roomFor and keepReserveBeside), makes
# the reserve (keepReserve, keepReserveBeside and the blocks it takes) or gives a part of it back
# (releaseReserve) becomes a switch: the line runs (haveRoom: answers as it finds) unless the
# environment variable LOM_MUTANT names its number, where haveRoom then answers that there is room.
# So the test programs are built once for all the places, and each place is then tried by
# running the tests with LOM_MUTANT set to it. Without the variable the program does what it
# did. The sources are restored with `git checkout` when the script ends, also when it is
# interrupted; the build folder then rebuilds what they changed at the next build.
#
# Usage: tools/roomcheck_mutants.sh [--list] [--only N,N,...] [--whole] [--keep] [--restore]
#   --list      list the places with their numbers and stop (changes nothing)
#   --only      try only these places (numbers as --list gives them)
#   --whole     also run each test program whole for a place no focused test noticed
#   --keep      leave the switches in the sources (for a rerun after adding a test; --restore
#               takes them out); an interrupted run restores them all the same
#   --restore   take the switches out and stop
# Environment: LOM_BUILD (build folder, default build), LOM_JOBS (build jobs, default 2),
# LOM_TEST_JOBS (ctest jobs, default 3), LOM_FOCUS (the regex of the tests run for every place),
# LOM_PROGRAMS (only these of the test programs that link a place, e.g. "test_app test_dialogs").
set -u

root=$(git rev-parse --show-toplevel) || exit 1
cd "$root" || exit 1
build=${LOM_BUILD:-build}
jobs=${LOM_JOBS:-2}
testJobs=${LOM_TEST_JOBS:-3}
focus=${LOM_FOCUS:-'\.(RoomChecks|ApplicationRoom|SpeciesRoomChecks|WindowRoom|GraphRoom|LomedStart|Fail(ing|ed)[A-Za-z]*|[A-Za-z]*Memory[A-Za-z]*|[A-Za-z]*Shortage[A-Za-z]*)\.'}
sourceDirs=(foundation app commands dialogs graphs analyses table speciesdb stats)
work="$build/roommutants"

list=0 only="" whole=0 keep=0 restoreOnly=0
while [ $# -gt 0 ]; do
    case "$1" in
    --list) list=1 ;;
    --only) only=",$2,"; shift ;;
    --whole) whole=1 ;;
    --keep) keep=1 ;;
    --restore) restoreOnly=1 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done

# The places: file, line and kind ("stmt": the statement is skipped; "cond": the part of the
# reserve counts as not held; "room": the haveRoom of the line answers that there is room;
# "made": a reserve call whose answer is kept is skipped, and the reserve counts as made).
# The checks' own bodies are no places: haveRoom is requireRoom inside a catch, and taking that
# out would take out every haveRoom at once; each one that decides is a place of its own.
findPlaces() {
    grep -rnE --include='*.cpp' --include='*.h' \
        '^\s*(requireRoom|requireRoomInPieces|requirePaneRoom|keepReserve|keepReserveBeside|releaseReserve)\(.*\);\s*$|^\s*reserveBlocks\[part\] = ::operator new|if \(!releaseReserve\(|[^a-zA-Z_ ] *haveRoom\(|= *keepReserve(Beside)?\(' \
        "${sourceDirs[@]}" | grep -v '/tests/' | grep -v '^foundation/roomchecks\.\(cpp\|h\):' |
        awk -F: '{ kind = ($0 ~ /if \(!releaseReserve\(/) ? "cond" : ($0 ~ /haveRoom\(/) ? "room" : ($0 ~ /= *keepReserve/) ? "made" : "stmt"
                   print $1 ":" $2 ":" kind }'
}

# The test programs that link the file's library (those LOM_PROGRAMS names, when it is set).
programsFor() {
    local program
    for program in $(linkingPrograms "$1"); do
        if [ -z "${LOM_PROGRAMS:-}" ] || [[ " $LOM_PROGRAMS " == *" $program "* ]]; then
            echo "$program"
        fi
    done
}

linkingPrograms() {
    case "$1" in
    app/*) echo test_app ;;
    commands/*) echo test_commands test_app ;;
    graphs/*) echo test_graphs test_commands test_app ;;
    analyses/*) echo test_analyses test_commands test_app ;;
    dialogs/*) echo test_dialogs test_graphs test_analyses test_commands test_app ;;
    foundation/widgets/*) echo test_foundation_widgets test_dialogs test_graphs test_analyses test_commands test_app ;;
    *) echo test_foundation test_foundation_widgets test_dialogs test_graphs test_analyses test_commands test_app ;;
    esac
}

mutatedFiles() {
    [ -f "$work/files" ] && sort -u "$work/files"
}

restore() {
    local files
    files=$(mutatedFiles)
    if [ -n "$files" ]; then
        # shellcheck disable=SC2086
        git checkout -- $files && rm -f "$work/files"
    fi
}

if [ $restoreOnly = 1 ]; then
    restore
    exit 0
fi

# shellcheck disable=SC2046
if [ -s "$work/files" ] && ! git diff --quiet -- $(mutatedFiles); then
    # Switches left by --keep: the numbers are those of the run that put them in.
    reuse=1
else
    reuse=0
    mkdir -p "$work"
    findPlaces >"$work/places"
fi
mapfile -t places <"$work/places"

if [ $list = 1 ]; then
    n=0
    for place in "${places[@]}"; do
        n=$((n + 1))
        IFS=: read -r file line kind <<<"$place"
        printf '%3d  %s:%s  %s\n' "$n" "$file" "$line" "$(git show HEAD:"$file" | sed -n "${line}p" | sed 's/^ *//')"
    done
    exit 0
fi

onExit() {
    if [ $keep = 0 ]; then
        restore
    fi
}
trap onExit EXIT
trap 'restore; trap - EXIT; exit 130' INT TERM HUP

# Puts the switches in: each place's line tests LOM_MUTANT against its number. A file with
# changes of its own is left alone: the restore would take them away.
instrument() {
    local n=0 file line kind guard
    # shellcheck disable=SC2046
    if ! git diff --quiet HEAD -- $(printf '%s\n' "${places[@]}" | cut -d: -f1 | sort -u); then
        echo "commit or stash the changes of these files first:" >&2
        git diff --stat HEAD -- $(printf '%s\n' "${places[@]}" | cut -d: -f1 | sort -u) >&2
        trap - EXIT
        exit 1
    fi
    : >"$work/files"
    for place in "${places[@]}"; do
        n=$((n + 1))
        IFS=: read -r file line kind <<<"$place"
        guard="(std::getenv(\"LOM_MUTANT\") \&\& std::atoi(std::getenv(\"LOM_MUTANT\")) == $n)"
        if [ "$kind" = cond ]; then
            sed -i "${line}s/if (!releaseReserve(/if ($guard || !releaseReserve(/" "$file"
        elif [ "$kind" = room ]; then
            sed -i "${line}s/haveRoom(/$guard || haveRoom(/" "$file"
        elif [ "$kind" = made ]; then
            sed -i -E "${line}s/= *(keepReserve(Beside)?\()/= $guard || \1/" "$file"
        else
            sed -i -E "${line}s/^(\s*)(.*)$/\1if (!$guard) \2/" "$file"
        fi
        echo "$file" >>"$work/files"
    done
    # The include goes below the first line (the file's comment), which moves no place's line
    # before it is edited: the edits above came first.
    for file in $(mutatedFiles); do
        sed -i '1a #include <cstdlib>' "$file"
    done
}

if [ $reuse = 0 ]; then
    instrument
fi

declare -A wanted=()
n=0
for place in "${places[@]}"; do
    n=$((n + 1))
    [ -n "$only" ] && [[ $only != *",$n,"* ]] && continue
    for program in $(programsFor "${place%%:*}"); do
        wanted[$program]=1
    done
done
programs=("${!wanted[@]}")
echo "building ${programs[*]}" >&2
if ! cmake --build "$build" -j"$jobs" --target "${programs[@]}" >"$work/build.log" 2>&1; then
    tail -30 "$work/build.log" >&2
    echo "the build with the switches failed" >&2
    exit 1
fi

# Runs the tests of the given programs matching the regex, with LOM_MUTANT=$1 (0: none);
# prints the failed tests, one a line. A run is stopped after LOM_RUN_LIMIT seconds (default
# 300): a dialog built in spite of a refused check waits for a person, and the tests still
# running then are named as hung.
runTests() {
    local mutant=$1 regex=$2
    shift 2
    local programRegex log="$work/run-$mutant.log"
    programRegex="^($(IFS='|'; echo "$*"))"
    # timeout signals its whole process group: the test processes go with ctest.
    (cd "$build" && LOM_MUTANT=$mutant QT_QPA_PLATFORM=offscreen \
        timeout -k 10 "${LOM_RUN_LIMIT:-300}" ctest -j"$testJobs" -R "$programRegex$regex" >"roommutants/run-$mutant.log" 2>&1)
    sed -nE 's/.*Test +#[0-9]+: ([^ ]+) .*\*\*\*.*/\1/p; s/.*Test +#[0-9]+: ([^ ]+) .*(Not Run|Failed|Exception).*/\1/p' "$log" | sort -u
    # Started and never finished: the run was stopped while they waited.
    comm -23 <(sed -nE 's/^ *Start +[0-9]+: ([^ ]+)$/\1/p' "$log" | sort -u) \
        <(sed -nE 's/.*Test +#[0-9]+: ([^ ]+) .*/\1/p' "$log" | sort -u) | sed 's/$/ (hung)/'
}

allPrograms=$(printf '%s\n' "${programs[@]}" | sort)
# shellcheck disable=SC2086
baseline=$(runTests 0 "$focus" $allPrograms)
if [ -n "$baseline" ]; then
    echo "the tests fail with no place taken out:" >&2
    echo "$baseline" >&2
    exit 1
fi

printf '%-3s  %-48s  %s\n' "#" "place" "failed test (or SURVIVED)"
n=0
survivors=0
for place in "${places[@]}"; do
    n=$((n + 1))
    [ -n "$only" ] && [[ $only != *",$n,"* ]] && continue
    IFS=: read -r file line kind <<<"$place"
    if [ -z "$(programsFor "$file")" ]; then
        printf '%-3s  %-48s  %s\n' "$n" "$file:$line" "not tried: no test program chosen"
        continue
    fi
    # shellcheck disable=SC2046
    failed=$(runTests "$n" "$focus" $(programsFor "$file"))
    if [ -z "$failed" ] && [ $whole = 1 ]; then
        # shellcheck disable=SC2046
        failed=$(runTests "$n" '\.whole$' $(programsFor "$file"))
    fi
    if [ -z "$failed" ]; then
        verdict=SURVIVED
        survivors=$((survivors + 1))
    else
        verdict="killed by $(echo "$failed" | head -3 | paste -sd' ')"
        more=$(echo "$failed" | wc -l)
        [ "$more" -gt 3 ] && verdict="$verdict (+$((more - 3)) more)"
    fi
    printf '%-3s  %-48s  %s\n' "$n" "$file:$line" "$verdict"
done
echo "survivors: $survivors"
