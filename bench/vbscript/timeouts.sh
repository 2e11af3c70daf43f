#!/usr/bin/env bash
# Measures how far past its time-out a script runs whatever it does. Each program of timeouts/
# loops for ever doing one kind of long work (huge texts and arrays, compiling, a huge loop body),
# so only the engine's time-out ends it. Prints, for each program and each vbsrun given, the
# wall-clock milliseconds of a run with a one-second time-out and the error it ended with (6000 is
# the time-out): a run should end within half a second of it. Build vbsrun in Release; give two to
# compare builds.
#
# Usage: bench/vbscript/timeouts.sh [VBSRUN...]   (default: build/vbsrun at the top of the tree)
#   PROGRAMS (names without .vbs) limits the run to those programs.
set -u

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
[ $# -gt 0 ] || set -- "$here/../../build/vbsrun"
for vbsrun in "$@"; do
    if [ ! -x "$vbsrun" ]; then
        echo "timeouts.sh: no vbsrun at $vbsrun" >&2
        exit 2
    fi
done
names=(${PROGRAMS:-$(cd "$here/timeouts" && ls ./*.vbs | sed 's|^\./||; s|\.vbs$||')})

printf '%-28s' program
for vbsrun in "$@"; do printf '%16s' "ms  error"; done
echo
for name in "${names[@]}"; do
    printf '%-28s' "$name"
    for vbsrun in "$@"; do
        start=$(date +%s%N)
        # A run that the time-out does not stop is itself stopped after two minutes.
        error=$(timeout 120 "$vbsrun" --timeout 1 "$here/timeouts/$name.vbs" 2>&1 >/dev/null |
                sed -n 's/.*: error \([0-9]*\):.*/\1/p')
        end=$(date +%s%N)
        printf '%10d %5s' $(((end - start) / 1000000)) "${error:--}"
    done
    echo
done
