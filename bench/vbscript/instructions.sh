#!/usr/bin/env bash
# Counts the instructions each benchmark program takes under our VBScript engine (vbsrun) and
# under its Lua 5.4 twin with callgrind, each program run whole, and prints their ratio. The
# engine's figure is the game's path: the text compiled once and taken compiled (vbsrun
# --program), as the game loads its scripts; the engine compiling the text itself (plain vbsrun)
# is counted beside it. Counts do not depend on the machine's load, so they compare builds better
# than wall-clock times; runs go three at a time.
#
# Usage: bench/vbscript/instructions.sh [VBSRUN] [PROGRAM...]
#   VBSRUN defaults to build/vbsrun at the top of the source tree (build it in Release).
#   PROGRAM names (fib, loops, ...) limit the run to those programs.
set -u

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
programs_dir="$here/programs"
vbsrun="${1:-$here/../../build/vbsrun}"
[ $# -gt 0 ] && shift
lua="$(command -v lua5.4 || true)"
for tool in valgrind "$lua" "$vbsrun"; do
    if [ -z "$tool" ] || ! command -v "$tool" >/dev/null; then
        echo "instructions.sh: needs valgrind, lua5.4 and a built vbsrun (missing: ${tool:-lua5.4})" >&2
        exit 2
    fi
done

if [ $# -gt 0 ]; then
    names=("$@")
else
    names=()
    for f in "$programs_dir"/*.vbs; do names+=("$(basename "$f" .vbs)"); done
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# count NAME CMD...: the instructions CMD takes, into $work/NAME.
count() {
    local name=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" >/dev/null 2>"$work/$name.log"
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/$name.log" >"$work/$name"
}

for name in "${names[@]}"; do
    count "$name.lua" "$lua" "$programs_dir/$name.lua" &
    count "$name.vbs" "$vbsrun" --timeout 600000 --program "$programs_dir/$name.vbs" &
    count "$name.own" "$vbsrun" --timeout 600000 "$programs_dir/$name.vbs" &
    while [ "$(jobs -r | wc -l)" -ge 3 ]; do wait -n; done
done
wait

# ratio A B: A / B to two places, or - when either is missing.
ratio() {
    if [ -z "$1" ] || [ -z "$2" ]; then echo -; else awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; fi
}
printf '%-10s %15s %15s %15s %7s %7s\n' program "vbs instr." "own code" "lua instr." ratio "to own"
for name in "${names[@]}"; do
    v=$(cat "$work/$name.vbs" 2>/dev/null)
    o=$(cat "$work/$name.own" 2>/dev/null)
    l=$(cat "$work/$name.lua" 2>/dev/null)
    printf '%-10s %15s %15s %15s %7s %7s\n' "$name" "${v:--}" "${o:--}" "${l:--}" "$(ratio "$v" "$l")" "$(ratio "$v" "$o")"
done
