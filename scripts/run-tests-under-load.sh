#!/usr/bin/env bash
# Runs the README's test command (scripts/run-tests.sh: the packages, the build, every test) while
# busy loops keep the cores it runs on busy three times over: no test's verdict may depend on how
# fast or how busy the machine is, and this is where that shows.
#
#   scripts/run-tests-under-load.sh                 every core of the machine, 3 busy loops a core
#   CPUS=6,7 scripts/run-tests-under-load.sh        the build, the tests and 3 x 2 busy loops pinned
#                                                   to cores 6 and 7 (taskset), the others left free
#
# LOAD sets the busy loops a core (default 3). BUILD_DIR and the arguments go to run-tests.sh as
# they stand (the sanitizer build: BUILD_DIR=build-sanitize ... -DQUORVEL_SANITIZE=ON ...). The
# build comes first, on the same cores but without the loops (it is no test, and loaded it would
# take four times as long); then run-tests.sh runs under the loops, with nothing left to build,
# its jobs following the cores it may use. At the end it prints how long the tests took under the
# loops and the load average they ran under.
set -euo pipefail
cd "$(dirname "$0")/.."

pin=()
if [[ -n ${CPUS:-} ]]; then
  command -v taskset >/dev/null || { echo "taskset (util-linux) is needed to pin to cores $CPUS" >&2; exit 2; }
  pin=(taskset -c "$CPUS")
fi
per_core=${LOAD:-3}
[[ $per_core =~ ^[0-9]+$ ]] || { echo "LOAD must be a whole number of busy loops a core, not \"$per_core\"" >&2; exit 2; }
cores=$("${pin[@]}" nproc)
loops=$((per_core * cores))

"${pin[@]}" scripts/install-deps.sh
"${pin[@]}" scripts/build.sh "${BUILD_DIR:-build}" "$@"

busy=()
stop_loops() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_loops EXIT
for ((i = 0; i < loops; i++)); do
  "${pin[@]}" bash -c 'while :; do :; done' &
  busy+=($!)
done
echo "run-tests-under-load: $loops busy loops on $cores core(s)${CPUS:+ ($CPUS)}"

start=$(date +%s)
status=0
"${pin[@]}" scripts/run-tests.sh "$@" || status=$?
echo "run-tests-under-load: $(( $(date +%s) - start )) s under $loops busy loops on $cores core(s);" \
  "load average $(cut -d' ' -f1-3 /proc/loadavg); status $status"
exit $status
