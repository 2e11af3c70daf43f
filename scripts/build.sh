#!/usr/bin/env bash
# Configures and builds into the folder given (default build/); extra arguments go to CMake.
# Warnings are errors when QUORVEL_WERROR=ON is in the environment (CI and developers); a plain
# run leaves the folder's setting alone (off in a new folder), so the README's two commands
# configure build/ alike and never rebuild it for each other.
# JOBS sets how many compile jobs run at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
werror=()
[[ -n ${QUORVEL_WERROR:-} ]] && werror=(-DQUORVEL_WERROR="$QUORVEL_WERROR")
cmake -S . -B "$dir" -G Ninja "${werror[@]}" "$@"
cmake --build "$dir" -j"${JOBS:-$(nproc)}"
