#!/usr/bin/env bash
# Plays a fixed set of seeded battles headless and records them, or checks them against a
# recording: a change that must not change the game's behaviour leaves every battle byte for byte
# the same. Each battle keeps quorvel-sim's --trace output and its exit status (with anything it
# wrote on stderr); a subset also keeps the deep trace (every screen call, action-queue code and
# script run with its arrays' digests, at its virtual time).
#
#   scripts/trace-corpus.sh record DIR   # plays every battle into DIR
#   scripts/trace-corpus.sh check DIR    # plays DIR's battles again and compares them
#
# BUILD_DIR selects the build (default build/), JOBS how many battles play at once (default 3),
# SHOW how many differing battles the check shows (default 5).
# Record and check from the same build folder: the scripts' arrays hold the game folder's path, so
# the deep traces of another folder differ.
set -euo pipefail
# The folder as the caller named it, before the battles play from the source tree's top (where
# the example character's --data path points).
dir=${2:+$(realpath -m -- "$2")}
self=$(realpath -- "$0")
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
sim=$build/quorvel-sim

# One battle a line: its name, "deep" or "plain", and quorvel-sim's arguments. The longest come
# first, so that the last battles to start are short ones.
battles() {
    local seed team mode plan
    # Seeds 1 to 3 with one plan size each: 24 battles also keep the deep trace.
    local -a deep_plan=(0 1 7 14)
    echo "stage-a plain --seed 11 --team 3 --stage 3"
    echo "stage-b plain --seed 12 --team 1 --stage 7"
    echo "stage-c plain --seed 13 --team 3 --stage 14 --plan-size 14"
    echo "rules-a plain --seed 14 --team 3 --event-mode 2 --event-rules 1"
    echo "rules-b plain --seed 15 --team 1 --event-mode 4 --event-rules 1"
    echo "rules-c plain --seed 15 --team 3 --event-mode 3 --event-rules 1 --plan-size 1"
    echo "limit-a plain --seed 17 --team 3 --turn-limit 5"
    echo "limit-b plain --seed 18 --team 1 --turn-limit 1"
    echo "long plain --seed 6 --team 3 --event-mode 3 --plan-size 1 --turn-limit 300"
    echo "named-a plain --seed 19 --team 1 --us 金鈴 --com 霜月"
    echo "named-b plain --seed 20 --team 3 --us 青嵐,赤焰,墨羽 --com 霜月,金鈴,青嵐"
    echo "mixed plain --seed 21 --team 3 --us 墨羽 --com 赤焰 --stage 5 --event-rules 1 --turn-limit 8 --plan-size 7"
    echo "guide-example plain --seed 4 --team 1 --data docs/example --us Brasswing --com Brasswing"
    # Seeds 6 and 10 are left out: without a turn limit their 3v3 battles at plan size 1 never end
    # (till the runner's day of virtual time, half a minute each); "long" above plays one of them
    # for 300 turns.
    for seed in 1 2 3 4 5 7 8 9 11 13; do
        for team in 1 3; do
            for mode in 1 2 3 4; do
                for plan in 1 7 14; do
                    local level=plain
                    if [[ $seed -le 3 && $plan -eq ${deep_plan[$seed]} ]]; then level=deep; fi
                    echo "s$seed-t$team-e$mode-p$plan $level --seed $seed --team $team --event-mode $mode --plan-size $plan"
                done
            done
        done
    done
}

# Plays the battles listed in the manifest $2 into the folder $1, JOBS at a time.
play_all() {
    local into=$1 manifest=$2
    xargs -d '\n' -n 1 -P "${JOBS:-3}" "$self" _play "$into" < "$manifest"
}

# One battle (a manifest line) into the folder $1: NAME.out, NAME.err ending in its exit status,
# and NAME.deep for a deep one. A battle that hangs is stopped and its status is timeout's 124.
play_one() {
    local into=$1 line=$2 name level status=0
    read -r name level rest <<< "$line"
    local -a args
    read -r -a args <<< "$rest"
    args+=(--trace)
    if [[ $level == deep ]]; then args+=(--deep-trace "$into/$name.deep"); fi
    timeout 300 "$sim" "${args[@]}" > "$into/$name.out" 2> "$into/$name.err" || status=$?
    echo "exit status $status" >> "$into/$name.err"
}

need_sim() {
    if [[ ! -x $sim ]]; then
        echo "trace-corpus: no $sim; build it first (cmake --build $build --target quorvel-sim)" >&2
        exit 2
    fi
}

record() {
    if [[ -e $dir && ! -f $dir/battles.txt && -n $(ls -A "$dir") ]]; then
        echo "trace-corpus: $dir holds other files; give an empty folder or an earlier recording" >&2
        exit 2
    fi
    need_sim
    mkdir -p "$dir"
    rm -f "$dir"/*.out "$dir"/*.err "$dir"/*.deep
    battles > "$dir/battles.txt"
    play_all "$dir" "$dir/battles.txt"
    echo "recorded $(wc -l < "$dir/battles.txt") battles ($(grep -c ' deep ' "$dir/battles.txt") with the deep trace) into $dir"
}

check() {
    if [[ ! -f $dir/battles.txt ]]; then
        echo "trace-corpus: $dir holds no recording (no battles.txt)" >&2
        exit 2
    fi
    need_sim
    local now
    now=$(mktemp -d "${TMPDIR:-/tmp}/trace-corpus.XXXXXX")
    play_all "$now" "$dir/battles.txt"
    local -a differing=()
    local name level rest ext
    while read -r name level rest; do
        for ext in out err deep; do
            if [[ -e $dir/$name.$ext || -e $now/$name.$ext ]] && ! cmp -s "$dir/$name.$ext" "$now/$name.$ext"; then
                differing+=("$name")
                break
            fi
        done
    done < "$dir/battles.txt"
    local total
    total=$(wc -l < "$dir/battles.txt")
    if [[ ${#differing[@]} -eq 0 ]]; then
        rm -rf "$now"
        echo "all $total battles are the same as in $dir"
        return 0
    fi
    local shown=0
    for name in "${differing[@]}"; do
        [[ $shown -lt ${SHOW:-5} ]] || break
        shown=$((shown + 1))
        echo "== $name: $(grep -m 1 "^$name " "$dir/battles.txt" | cut -d ' ' -f 3-)"
        for ext in out err deep; do
            [[ -e $dir/$name.$ext || -e $now/$name.$ext ]] || continue
            cmp -s "$dir/$name.$ext" "$now/$name.$ext" && continue
            diff -u --label "recorded $name.$ext" --label "now $name.$ext" "$dir/$name.$ext" "$now/$name.$ext" 2>&1 |
                head -n 16 || true
        done
    done
    echo "${#differing[@]} of $total battles differ from $dir (this run's files are in $now)"
    return 1
}

case "${1:-}" in
    record) [[ $# -eq 2 ]] || { echo "usage: $0 record DIR" >&2; exit 2; }; record ;;
    check) [[ $# -eq 2 ]] || { echo "usage: $0 check DIR" >&2; exit 2; }; check ;;
    _play) play_one "$dir" "$3" ;;
    *) echo "usage: $0 record DIR | check DIR" >&2; exit 2 ;;
esac
