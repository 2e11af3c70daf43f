#!/usr/bin/env bash
# Plays a command-list campaign: the characters, buffs and actual statuses that
# tools/commandcampaign generates, whose scripts answer the events with random command lists, in
# headless battles (quorvel-sim), several at a time. Every battle must end with status 0 or with a
# script or command report (status 3); a signal, a sanitizer report, another status, the report of
# a command that waited for an animation that never ended, a battle that stood still before its end
# page (nothing left to happen), or a battle that spends more processor time than any battle needs
# (a hang: the battle's clock is virtual) is a fault. A fault's
# arguments and output are kept in FOLDER/faults/ and the script fails. The campaign stops at its
# deadline: battles not started by then, or cut short by it, are counted as not played.
#
#   scripts/command-campaign.sh BUILD_DIR [BATTLES] [SECONDS] [SEED]
#
# BUILD_DIR holds quorvel-sim and command-campaign (the sanitizer build in CI); the campaign is
# written to BUILD_DIR/campaign.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/command-campaign.sh BUILD_DIR [BATTLES] [SECONDS] [SEED]}
battles=${2:-300}
seconds=${3:-240}
seed=${4:-1}
folder=$build/campaign

rm -rf "$folder"
"$build/command-campaign" "$folder" --seed "$seed" --battles "$battles"
mkdir -p "$folder/results" "$folder/faults"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export CAMPAIGN_SIM=$build/quorvel-sim CAMPAIGN_FOLDER=$folder
export CAMPAIGN_DEADLINE=$(( $(date +%s) + seconds ))
# Processor seconds past which a battle is taken to hang.
export CAMPAIGN_CPU_SECONDS=${CAMPAIGN_CPU_SECONDS:-300}

play() {
  local n=$1 args out err status verdict left
  left=$(( CAMPAIGN_DEADLINE - $(date +%s) ))
  if (( left <= 0 )); then echo "not played" >"$CAMPAIGN_FOLDER/results/$n.verdict"; return; fi
  args=$(sed -n "${n}p" "$CAMPAIGN_FOLDER/battles.txt")
  out=$CAMPAIGN_FOLDER/results/$n.out err=$CAMPAIGN_FOLDER/results/$n.err
  # shellcheck disable=SC2086
  (ulimit -t "$CAMPAIGN_CPU_SECONDS"; exec timeout "$left" "$CAMPAIGN_SIM" --data "$CAMPAIGN_FOLDER" $args) \
    >"$out" 2>"$err" && status=0 || status=$?
  if grep -qE 'Sanitizer|runtime error:' "$err"; then verdict="fault: sanitizer report"
  elif (( status == 3 )) && grep -qxF '(0):the command waited for an animation that never ended' "$err"; then verdict="fault: stall report"
  elif (( status == 3 )) && grep -q '^(0):the chain of events this run started went past its bound' "$err"; then verdict="report: a chain past its bound"
  elif (( status == 3 )); then verdict=report
  elif (( status == 0 )) && grep -q '^no end: the battle stood still' "$out"; then verdict="fault: the battle stood still before its end"
  elif (( status == 0 )) && grep -q '^no end: 24 virtual hours' "$out"; then verdict="no end in 24 virtual hours"
  elif (( status == 0 )); then verdict=ended
  elif (( status == 124 )); then verdict="not played"
  elif (( status == 128 + 24 || status == 128 + 9 )); then verdict="fault: more than ${CAMPAIGN_CPU_SECONDS}s of processor time"
  else verdict="fault: status $status"
  fi
  echo "$verdict" >"$CAMPAIGN_FOLDER/results/$n.verdict"
  if [[ $verdict == fault* ]]; then
    { echo "quorvel-sim --data FOLDER $args"; echo "$verdict"; echo "--- stderr"; tail -c 4000 "$err"; } \
      >"$CAMPAIGN_FOLDER/faults/$n.txt"
  fi
  rm -f "$out" "$err"
}
export -f play

seq 1 "$battles" | xargs -P "${CAMPAIGN_JOBS:-$(nproc)}" -I{} bash -c 'play {}'

summary=$(sort "$folder"/results/*.verdict | uniq -c | sed 's/^ *//' | paste -sd, - | sed 's/,/, /g')
echo "command campaign (seed $seed): $battles battles: $summary"
faults=$(find "$folder/faults" -name '*.txt' | wc -l)
if (( faults > 0 )); then
  for f in "$folder"/faults/*.txt; do echo "== $f"; head -4 "$f"; done
  exit 1
fi
# Most battles are between tame characters and end with a winner: when few do, the generated
# scripts themselves fail (every battle ending with a report would pass unnoticed otherwise).
# (grep exits 1 when it selects nothing, which pipefail would turn into the campaign's failure.)
verdicts=$(cat "$folder"/results/*.verdict)
ended=$(grep -cx ended <<<"$verdicts" || true)
played=$(( $(wc -l <<<"$verdicts") - $(grep -cx 'not played' <<<"$verdicts" || true) ))
if (( played > 0 && ended * 3 < played )); then
  echo "only $ended of $played battles ended with a winner: see a report of $folder/battles.txt"
  exit 1
fi
