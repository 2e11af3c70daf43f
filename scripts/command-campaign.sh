#!/usr/bin/env bash
# Plays a command-list campaign: the characters, buffs and actual statuses that
# tools/commandcampaign generates, whose scripts answer the events with random command lists, in
# headless battles (quorvel-sim), several at a time. Every battle must end with status 0 or with a
# script or command report (status 3); a signal, a sanitizer report, another status, the report of
# a command that waited for an animation that never ended, a battle that stood still before its end
# page (nothing left to happen, or ten virtual minutes of nothing but its timers ticking: quorvel-sim's
# "no end: the battle stood still"), or a battle that spends more processor
# time than any battle needs (a hang: the battle's clock is virtual) is a fault. A share of the
# battles (every CAMPAIGN_WINDOW_EVERY-th, default every tenth; 0 none) plays a second time in the
# game's window (quorvel-board --fast-forward on the offscreen platform: the real battle screen on
# the virtual clock): it must end as the headless battle did, with the same status and winner,
# and without a fault of its own or a stall (CAMPAIGN_WINDOW_SECONDS of real time, default 600).
# A share of the battles (every CAMPAIGN_REAL_TIME_EVERY-th, default every 80th; 0 none) plays once
# more as a short battle (one against one, two turns at most) whose player's side is the
# campaign's own character Slow, whose skill computes for 150 to 900 ms at every event of the
# timed card steps (42 to 46 and 50), each run well within its time-out: headless, and in the
# game's window in real time (quorvel-board --real-time, offscreen), where the battle's clock
# stands still while a script runs, so that both must end alike. These play one at a time beside
# the others, as long as the deadline lets them start; the campaign fails when none did.
# A fault's arguments and output are kept in FOLDER/faults/ and the script fails. The campaign
# stops at its deadline: battles not started by then, or cut short by it, are counted as not
# played, and it fails when fewer than CAMPAIGN_PLAYED_SHARE percent (default 90) of its battles,
# or of its window battles, were played.
#
#   scripts/command-campaign.sh BUILD_DIR [BATTLES] [SECONDS] [SEED]
#
# BUILD_DIR holds quorvel-sim, quorvel-board and command-campaign (the sanitizer build in CI); the
# campaign is written to BUILD_DIR/campaign. Without a quorvel-board (a build without Qt) the
# campaign plays headless only.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/command-campaign.sh BUILD_DIR [BATTLES] [SECONDS] [SEED]}
battles=${2:-300}
seconds=${3:-240}
seed=${4:-1}
folder=$build/campaign

rm -rf "$folder"
"$build/command-campaign" "$folder" --seed "$seed" --battles "$battles"
mkdir -p "$folder/results" "$folder/faults" "$folder/character/slow"
# The slow character of the real-time share: its passive skill lights itself at the deal and
# computes at each event of the timed steps for a time its code sets.
printf '%s\r\n' Q4VX435S MenuName=Slow MenuList=LV1 EndFirst personname=Slow personengname=slow \
  'atkingname(5)=SLOW=slow.qvevs' StartPerson=LV1=Slow personhp=20 personatk=3 persondef=2 EndPerson \
  >"$folder/character/slow.qveci"
printf '%s\r\n' 'Function main(n)' ' main = ""' ' If n = 1 Then main = "SLOW"' \
  ' If n = 2 Then main = "0#42#43#44#45#46#50"' ' If n = 3 Then main = "Slow"' 'End Function' \
  'Function passive(oNs, P, C, T, BF, BS, K, KF, H, V, A, oPersonType, S)' ' Dim w' ' passive = ""' \
  ' If oNs = 0 Then' '  If K(5, 1) <> 1 Then passive = "AtkingTurnOnOff#1="' '  Exit Function' ' End If' \
  ' w = Timer' ' Do While Abs(Timer - w) < (150 + (oNs * 137) Mod 751) / 1000' ' Loop' 'End Function' \
  >"$folder/character/slow/slow.qvevs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export CAMPAIGN_SIM=$build/quorvel-sim CAMPAIGN_BOARD=$build/quorvel-board CAMPAIGN_FOLDER=$folder
export CAMPAIGN_DEADLINE=$(( $(date +%s) + seconds ))
# Processor seconds past which a battle is taken to hang.
export CAMPAIGN_CPU_SECONDS=${CAMPAIGN_CPU_SECONDS:-300}
export CAMPAIGN_WINDOW_EVERY=${CAMPAIGN_WINDOW_EVERY:-10}
# Real seconds past which a window battle is taken to stall (the window may wait without working).
export CAMPAIGN_WINDOW_SECONDS=${CAMPAIGN_WINDOW_SECONDS:-600}
export CAMPAIGN_REAL_TIME_EVERY=${CAMPAIGN_REAL_TIME_EVERY:-80}

# The window's turn at battle $1 (arguments $2), which ended headless with status $3 and the
# winner line $4: its verdict goes to results/$1.window.
window() {
  local n=$1 args=$2 status=$3 winner=$4 out err wstatus verdict left limit
  left=$(( CAMPAIGN_DEADLINE - $(date +%s) ))
  if (( left <= 0 )); then echo "not played" >"$CAMPAIGN_FOLDER/results/$n.window"; return; fi
  limit=$(( left < CAMPAIGN_WINDOW_SECONDS ? left : CAMPAIGN_WINDOW_SECONDS ))
  out=$CAMPAIGN_FOLDER/results/$n.window-out err=$CAMPAIGN_FOLDER/results/$n.window-err
  # LeakSanitizer's tracer crashes at exit after Qt's image readers ran: leaks are the headless
  # battle's to find.
  # shellcheck disable=SC2086
  (ulimit -t "$CAMPAIGN_CPU_SECONDS"; exec env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
     timeout "$limit" "$CAMPAIGN_BOARD" --fast-forward --data "$CAMPAIGN_FOLDER" $args) \
    >"$out" 2>"$err" && wstatus=0 || wstatus=$?
  if grep -qE 'Sanitizer|runtime error:' "$err"; then verdict="fault: sanitizer report in the window"
  elif (( wstatus == 124 && limit < left )); then verdict="fault: the window stalled (no end in ${limit}s)"
  elif (( wstatus == 124 )); then verdict="not played"
  elif (( wstatus == 128 + 24 || wstatus == 128 + 9 )); then verdict="fault: more than ${CAMPAIGN_CPU_SECONDS}s of processor time in the window"
  elif (( wstatus == 3 )) && grep -qxF '(0):the command waited for an animation that never ended' "$err"; then verdict="fault: stall report in the window"
  elif (( wstatus != 0 && wstatus != 3 )); then verdict="fault: status $wstatus in the window"
  elif (( wstatus != status )) || { (( wstatus == 0 )) && [[ $(grep -x 'winner: [0-9]*' "$out") != "$winner" ]]; }; then
    verdict="fault: the window ended otherwise (headless: status $status${winner:+, $winner}; window: status $wstatus$(grep -x 'winner: [0-9]*' "$out" | sed 's/^/, /'))"
  else verdict=same
  fi
  echo "$verdict" >"$CAMPAIGN_FOLDER/results/$n.window"
  if [[ $verdict == fault* ]]; then
    { echo "QT_QPA_PLATFORM=offscreen quorvel-board --fast-forward --data FOLDER $args"; echo "$verdict"; echo "--- stderr"
      tail -c 4000 "$err"; } >"$CAMPAIGN_FOLDER/faults/$n-window.txt"
  fi
  rm -f "$out" "$err"
}
export -f window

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
  if [[ -x $CAMPAIGN_BOARD ]] && (( CAMPAIGN_WINDOW_EVERY > 0 && n % CAMPAIGN_WINDOW_EVERY == 0 )) &&
     [[ $verdict != "not played" && $verdict != fault* ]]; then
    window "$n" "$args" "$status" "$(grep -x 'winner: [0-9]*' "$out" || true)"
  fi
  rm -f "$out" "$err"
}
export -f play

# How a battle's output says it ended ("winner: N turns: N"; nothing after a report).
outcome() { grep -E '^(winner|turns): ' "$1" | paste -sd' ' - || true; }
export -f outcome

# The real-time share's battle at battle $1: Slow against battle $1's first computer character,
# headless and in the window in real time; its verdict goes to results/$1.realtime.
realtime() {
  local n=$1 line args out err status wstatus verdict left limit
  left=$(( CAMPAIGN_DEADLINE - $(date +%s) ))
  if (( left <= 0 )); then echo "not played" >"$CAMPAIGN_FOLDER/results/$n.realtime"; return; fi
  line=$(sed -n "${n}p" "$CAMPAIGN_FOLDER/battles.txt")
  args="$(grep -o -- '--seed [0-9]*' <<<"$line") --team 1 --us Slow --com $(sed 's/.*--com \([^, ]*\).*/\1/' <<<"$line") --turn-limit 2"
  out=$CAMPAIGN_FOLDER/results/$n.realtime-out err=$CAMPAIGN_FOLDER/results/$n.realtime-err
  # shellcheck disable=SC2086
  (ulimit -t "$CAMPAIGN_CPU_SECONDS"; exec timeout "$left" "$CAMPAIGN_SIM" --data "$CAMPAIGN_FOLDER" $args) \
    >"$out" 2>"$err" && status=0 || status=$?
  local headless; headless="status $status, $(outcome "$out")"
  left=$(( CAMPAIGN_DEADLINE - $(date +%s) ))
  limit=$(( left < CAMPAIGN_WINDOW_SECONDS ? left : CAMPAIGN_WINDOW_SECONDS ))
  if (( status == 124 || limit <= 0 )); then echo "not played" >"$CAMPAIGN_FOLDER/results/$n.realtime"; return; fi
  # shellcheck disable=SC2086
  (ulimit -t "$CAMPAIGN_CPU_SECONDS"; exec env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
     timeout "$limit" "$CAMPAIGN_BOARD" --real-time --data "$CAMPAIGN_FOLDER" $args) \
    >"$out" 2>>"$err" && wstatus=0 || wstatus=$?
  if grep -qE 'Sanitizer|runtime error:' "$err"; then verdict="fault: sanitizer report"
  elif (( wstatus == 124 && limit < left )); then verdict="fault: the window stalled (no end in ${limit}s)"
  elif (( wstatus == 124 )); then verdict="not played"
  elif [[ "status $wstatus, $(outcome "$out")" != "$headless" ]]; then
    verdict="fault: the window ended otherwise in real time (headless: $headless; window: status $wstatus, $(outcome "$out"))"
  else verdict=same
  fi
  echo "$verdict" >"$CAMPAIGN_FOLDER/results/$n.realtime"
  if [[ $verdict == fault* ]]; then
    { echo "quorvel-sim / QT_QPA_PLATFORM=offscreen quorvel-board --real-time --data FOLDER $args"; echo "$verdict"
      echo "--- stderr"; tail -c 4000 "$err"; } >"$CAMPAIGN_FOLDER/faults/$n-realtime.txt"
  fi
  rm -f "$out" "$err"
}
export -f realtime

if [[ -x $CAMPAIGN_BOARD ]] && (( CAMPAIGN_REAL_TIME_EVERY > 0 && battles >= CAMPAIGN_REAL_TIME_EVERY )); then
  for n in $(seq "$CAMPAIGN_REAL_TIME_EVERY" "$CAMPAIGN_REAL_TIME_EVERY" "$battles"); do realtime "$n"; done &
fi

seq 1 "$battles" | xargs -P "${CAMPAIGN_JOBS:-$(nproc)}" -I{} bash -c 'play {}'
wait

summary=$(sort "$folder"/results/*.verdict | uniq -c | sed 's/^ *//' | paste -sd, - | sed 's/,/, /g')
echo "command campaign (seed $seed): $battles battles: $summary"
if compgen -G "$folder/results/*.window" >/dev/null; then
  summary=$(sort "$folder"/results/*.window | uniq -c | sed 's/^ *//' | paste -sd, - | sed 's/,/, /g')
  echo "in the window: $(find "$folder/results" -name '*.window' | wc -l) battles: $summary"
fi
if compgen -G "$folder/results/*.realtime" >/dev/null; then
  summary=$(sort "$folder"/results/*.realtime | uniq -c | sed 's/^ *//' | paste -sd, - | sed 's/,/, /g')
  echo "in real time with slow scripts: $(find "$folder/results" -name '*.realtime' | wc -l) battles: $summary"
fi
faults=$(find "$folder/faults" -name '*.txt' | wc -l)
if (( faults > 0 )); then
  for f in "$folder"/faults/*.txt; do echo "== $f"; head -4 "$f"; done
  exit 1
fi
# A battle the deadline kept from playing checked nothing: most must play, headless and in the
# window, or the campaign is too big for its time on this machine (size it to the cores) or its
# battles do not start at all. (grep exits 1 when it counts nothing, which pipefail would turn
# into the campaign's failure.)
count() { grep -c "$@" || true; }
share=${CAMPAIGN_PLAYED_SHARE:-90}
verdicts=$(cat "$folder"/results/*.verdict)
windows=$(cat "$folder"/results/*.window 2>/dev/null || true)
all=$(count . <<<"$verdicts")
played=$(( all - $(count -x 'not played' <<<"$verdicts") ))
inWindow=$(count . <<<"$windows")
playedInWindow=$(( inWindow - $(count -x 'not played' <<<"$windows") ))
if (( played * 100 < all * share || playedInWindow * 100 < inWindow * share )); then
  echo "only $played of $all battles, and $playedInWindow of $inWindow in the window, played in ${seconds}s," \
    "where at least ${share}% of each must: fewer battles, or more time"
  exit 1
fi
# The real-time battles play one at a time, each in real time (two minutes or so): the deadline may
# leave the last ones out, but one at least must play.
realTimes=$(cat "$folder"/results/*.realtime 2>/dev/null || true)
if (( $(count . <<<"$realTimes") > 0 && $(count -vx 'not played' <<<"$realTimes") == 0 )); then
  echo "none of the $(count . <<<"$realTimes") battles in real time with slow scripts played in ${seconds}s: more time"
  exit 1
fi
# Most battles are between tame characters and end with a winner: when few do, the generated
# scripts themselves fail (every battle ending with a report would pass unnoticed otherwise).
ended=$(count -x ended <<<"$verdicts")
if (( ended * 3 < played )); then
  echo "only $ended of $played battles ended with a winner: see a report of $folder/battles.txt"
  exit 1
fi
