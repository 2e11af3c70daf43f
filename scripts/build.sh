#!/usr/bin/env bash
# Configures and builds into the folder given (default build/); extra arguments go to CMake.
# Warnings are errors here (developers and CI); run-game.sh turns that off for a user's build.
# JOBS sets how many compile jobs run at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja -DQUORVEL_WERROR=ON "$@"
cmake --build "$dir" -j"${JOBS:-$(nproc)}"
