#!/usr/bin/env bash
# Times each benchmark program under our VBScript engine (vbsrun) and its Lua 5.4 twin,
# checks that both print the same result, and prints a table of the best of three runs with each
# program's ratio to Lua's time and, last, the worst ratio. The engine's figure is the game's path
# (vbsrun --program: the text compiled once and taken compiled); the engine compiling the text
# itself is timed beside it ("own s").
#
# Usage: bench/vbscript/compare.sh [BUILD_DIR] [PROGRAM...]
#   BUILD_DIR defaults to the build folder at the top of the source tree.
#   PROGRAM names (fib, loops, ...) limit the run to those programs.
#   BENCH_LIMIT (seconds, default 60) stops a run that hangs; it is also the script time-out.
set -u

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
programs_dir="$here/programs"
build_dir="${1:-$here/../../build}"
[ $# -gt 0 ] && shift
runs=3
limit="${BENCH_LIMIT:-60}"

vbsrun="$build_dir/vbsrun"
lua="$(command -v lua5.4 || true)"

if [ -z "$lua" ]; then
    echo "compare.sh: lua5.4 is not installed (Debian package lua5.4)" >&2
    exit 2
fi
if [ ! -x "$vbsrun" ]; then
    echo "compare.sh: no vbsrun at $vbsrun" >&2
    echo "compare.sh: build it first: cmake --build $build_dir --target vbsrun" >&2
    echo "compare.sh: timing only the Lua twins" >&2
    vbsrun=""
fi

if [ $# -gt 0 ]; then
    names=("$@")
else
    names=()
    for f in "$programs_dir"/*.vbs; do
        names+=("$(basename "$f" .vbs)")
    done
fi

now_ns() { date +%s%N; }

# best_of CMD... : runs the command $runs times; sets best_s (seconds, 3 decimals),
# out (stdout of the last run) and status (exit status of the last run).
best_of() {
    local best=-1 start end took i
    for ((i = 0; i < runs; i++)); do
        start=$(now_ns)
        out="$(timeout "$limit" "$@" 2>/tmp/compare-sh-stderr.$$)"
        status=$?
        if [ $status -eq 124 ]; then
            echo "stopped after ${limit} s" >/tmp/compare-sh-stderr.$$
        fi
        end=$(now_ns)
        took=$((end - start))
        if [ $status -ne 0 ]; then
            break
        fi
        if [ $best -lt 0 ] || [ $took -lt $best ]; then
            best=$took
        fi
    done
    if [ $best -lt 0 ]; then
        best_s="-"
    else
        best_s=$(awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }')
    fi
}

failed=0
worst="-"
worst_name=""
printf '%-10s %10s %10s %10s %8s  %s\n' program "vbs s" "own s" "lua s" ratio result
for name in "${names[@]}"; do
    vbs_file="$programs_dir/$name.vbs"
    lua_file="$programs_dir/$name.lua"
    if [ ! -f "$vbs_file" ] || [ ! -f "$lua_file" ]; then
        printf '%-10s %10s %10s %10s %8s  %s\n' "$name" - - - - "missing $name.vbs or $name.lua"
        failed=1
        continue
    fi

    best_of "$lua" "$lua_file"
    lua_s=$best_s
    lua_out=$out
    lua_status=$status
    if [ $lua_status -ne 0 ]; then
        printf '%-10s %10s %10s %10s %8s  %s\n' "$name" - - - - "lua failed: $(head -c 200 /tmp/compare-sh-stderr.$$)"
        failed=1
        continue
    fi

    if [ -z "$vbsrun" ]; then
        printf '%-10s %10s %10s %10s %8s  %s\n' "$name" missing - "$lua_s" - "$lua_out"
        continue
    fi

    best_of "$vbsrun" --timeout "$limit" "$vbs_file"
    own_s=$best_s
    own_out=$out
    [ $status -ne 0 ] && own_s=-
    best_of "$vbsrun" --timeout "$limit" --program "$vbs_file"
    vbs_s=$best_s
    if [ $status -ne 0 ]; then
        printf '%-10s %10s %10s %10s %8s  %s\n' "$name" - "$own_s" "$lua_s" - "vbsrun failed: $(head -c 200 /tmp/compare-sh-stderr.$$)"
        failed=1
        continue
    fi
    ratio=$(awk -v v="$vbs_s" -v l="$lua_s" 'BEGIN { if (l > 0) printf "%.2f", v / l; else print "-" }')
    if [ "$ratio" != "-" ] && { [ "$worst" = "-" ] || awk -v a="$ratio" -v b="$worst" 'BEGIN { exit !(a > b) }'; }; then
        worst=$ratio
        worst_name=$name
    fi
    if [ "$out" = "$lua_out" ] && [ "$own_out" = "$lua_out" ]; then
        printf '%-10s %10s %10s %10s %8s  %s\n' "$name" "$vbs_s" "$own_s" "$lua_s" "$ratio" "$out"
    else
        printf '%-10s %10s %10s %10s %8s  %s\n' "$name" "$vbs_s" "$own_s" "$lua_s" "$ratio" \
            "DIFFERENT: vbs [$out] own code [$own_out] lua [$lua_out]"
        failed=1
    fi
done
rm -f /tmp/compare-sh-stderr.$$
[ "$worst" != "-" ] && printf 'worst ratio %s (%s)\n' "$worst" "$worst_name"

[ -z "$vbsrun" ] && exit 2
exit $failed
