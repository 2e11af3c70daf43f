#!/usr/bin/env bash
# What a change costs, in instructions: counts with callgrind what a fixed set of work takes in a
# Release build (three 3v3 battles of the sample characters headless, a brawl at plan size 14, and
# the script engine's speed programs through vbsrun --program, as the game takes its scripts) and
# prints each count beside its figure in figures.txt. It fails when a count is more than 3 % above
# its figure, when a figure is missing and when a run fails. A count does not depend on the
# machine's speed or load (the programs whose dictionaries hash with a seed drawn at each run
# vary by a tenth of a percent): the figures hold for one distribution and compiler (figures.txt
# says which), and another toolchain records its own.
#
# Usage: bench/instructions/run.sh [--update] [BUILD_DIR]
#   BUILD_DIR defaults to build-release/ at the top of the source tree (a Release build with
#   quorvel-sim and vbsrun). --update writes the counts as the new figures, for a change that is
#   meant to cost more (its commit says why) or that made things cheaper.
#   JOBS (default: every core) runs that many counts at once; CASES (names, space-separated)
#   limits the run to those.
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
figures="$here/figures.txt"
update=0
if [ "${1:-}" = "--update" ]; then
    update=1
    shift
fi
build="${1:-$here/../../build-release}"
sim="$build/quorvel-sim"
vbsrun="$build/vbsrun"
# The share a count may rise above its figure before the check fails, in percent.
allowed=3

for tool in valgrind "$sim" "$vbsrun"; do
    if ! command -v "$tool" >/dev/null; then
        echo "run.sh: needs valgrind and a built $tool" >&2
        exit 2
    fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The speed programs (bench/vbscript/programs), made smaller where a whole one would take
# minutes under callgrind: the line that sets a program's size, and what it becomes. Each count
# is still millions of instructions of the program's own loop, far above the engine's start-up.
smaller=(
    "arrays2d|For r = 1 To 2000|For r = 1 To 40"
    "calls|For i = 1 To 1000000|For i = 1 To 50000"
    "classes|For i = 1 To 500000|For i = 1 To 25000"
    "dict|n = 200000|n = 10000"
    "dicttext|For i = 1 To 300000|For i = 1 To 15000"
    "fib|Fib(33)|Fib(25)"
    "loops|For i = 1 To 8000|For i = 1 To 200"
    "mixedcalls|For i = 1 To 1000000|For i = 1 To 50000"
    "objects|For r = 1 To 2000|For r = 1 To 100"
    "quicksort|n = 100000|n = 5000"
    "select|For i = 1 To 2000000|For i = 1 To 100000"
    "splitjoin|For k = 1 To 100000|For k = 1 To 5000"
    "strings|For k = 1 To 40000|For k = 1 To 2000"
    "swapsort|n = 100000|n = 5000"
    "textscan|For k = 1 To 3000|For k = 1 To 150"
)

# Every case: its name and its command.
names=()
declare -A commands
add() {
    names+=("$1")
    commands[$1]="$2"
}
# Under callgrind a run takes some fifty times as long: a script's time-out, the one bound of
# real time, is no limit here.
slow="--script-time-out 3600000"
for seed in 101 103 105; do add "battle-$seed" "$sim --seed $seed --team 3 $slow"; done
add brawl-14 "$sim --seed 7 --team 3 --brawl 14 --plan-size 14 $slow"
for entry in "${smaller[@]}"; do
    IFS='|' read -r name from to <<<"$entry"
    source="$here/../vbscript/programs/$name.vbs"
    # A program whose size line changed would be counted whole, or not at all: the table above
    # follows the program.
    if ! grep -qF -- "$from" "$source"; then
        echo "run.sh: $name.vbs no longer holds \"$from\": update the table of smaller programs" >&2
        exit 2
    fi
    awk -v from="$from" -v to="$to" '{ i = index($0, from); if (i) $0 = substr($0, 1, i - 1) to substr($0, i + length(from)); print }' \
        "$source" >"$work/$name.vbs"
    add "vbs-$name" "$vbsrun --timeout 3600 --program $work/$name.vbs"
done
if [ -n "${CASES:-}" ]; then names=(${CASES}); fi
for name in "${names[@]}"; do
    if [ -z "${commands[$name]:-}" ]; then
        echo "run.sh: no case named $name" >&2
        exit 2
    fi
done

# count NAME: the instructions of NAME's command into $work/NAME.count, or its failure into
# $work/NAME.failed.
count() {
    local name=$1
    if ! valgrind --tool=callgrind --callgrind-out-file=/dev/null ${commands[$name]} >"$work/$name.out" 2>"$work/$name.log"; then
        tail -n 5 "$work/$name.log" >"$work/$name.failed"
        return
    fi
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/$name.log" >"$work/$name.count"
}
for name in "${names[@]}"; do
    count "$name" &
    while [ "$(jobs -r | wc -l)" -ge "${JOBS:-$(nproc)}" ]; do wait -n; done
done
wait

# The figure of a case, from figures.txt ("NAME COUNT" lines; # starts a comment).
figure() { awk -v name="$1" '$1 == name { print $2 }' "$figures" 2>/dev/null; }

failed=0
printf '%-16s %15s %15s %8s\n' case instructions figure change
for name in "${names[@]}"; do
    if [ -s "$work/$name.failed" ] || [ ! -s "$work/$name.count" ]; then
        printf '%-16s %15s\n' "$name" "failed:"
        sed 's/^/    /' "$work/$name.failed" 2>/dev/null
        failed=1
        continue
    fi
    n=$(cat "$work/$name.count")
    f=$(figure "$name")
    if [ -z "$f" ]; then
        printf '%-16s %15s %15s %8s\n' "$name" "$n" - "no figure"
        [ $update -eq 1 ] || failed=1
        continue
    fi
    change=$(awk -v n="$n" -v f="$f" 'BEGIN { printf "%+.2f %%", (n - f) * 100 / f }')
    verdict=""
    if awk -v n="$n" -v f="$f" -v a="$allowed" 'BEGIN { exit !(n > f * (1 + a / 100)) }'; then
        verdict="  more than $allowed % above its figure"
        [ $update -eq 1 ] || failed=1
    fi
    printf '%-16s %15s %15s %8s%s\n' "$name" "$n" "$f" "$change" "$verdict"
done

if [ $update -eq 1 ]; then
    if [ $failed -ne 0 ]; then
        echo "run.sh: a run failed; figures.txt is left as it was" >&2
        exit 1
    fi
    # The comment lines stay, and each case its place: one counted now takes its count, a new one
    # comes last.
    {
        grep '^#' "$figures" 2>/dev/null
        grep -v '^#' "$figures" 2>/dev/null | while read -r name rest; do
            [ -z "$name" ] && continue
            if [ -s "$work/$name.count" ]; then echo "$name $(cat "$work/$name.count")"; else echo "$name $rest"; fi
        done
        for name in "${names[@]}"; do
            [ -z "$(figure "$name")" ] && echo "$name $(cat "$work/$name.count")"
        done
    } >"$work/figures.new"
    mv "$work/figures.new" "$figures"
    echo "run.sh: figures.txt holds the new counts"
    exit 0
fi
if [ $failed -ne 0 ]; then
    echo "run.sh: a count rose more than $allowed % above its figure, or a case failed or has no figure." >&2
    echo "run.sh: a change meant to cost more updates the figures (--update) in its own commit and says why." >&2
fi
exit $failed
