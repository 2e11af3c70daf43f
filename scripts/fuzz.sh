#!/usr/bin/env bash
# Builds the fuzz targets with the distribution's clang (libFuzzer, address and undefined-behaviour
# sanitizers) into build-fuzz/ and runs each for the given number of seconds (default 20), starting
# from a seed corpus of each target's own seeds (fuzz/seeds/<target>), the project's scripts,
# character files and command lists and the characters and command lists a command-list campaign
# generates (tools/commandcampaign), and for the picture reader its own seeds
# (fuzz/make-picture-seeds.py) and the game's small pictures. A crash leaves its input in
# build-fuzz/crashes/ and fails the script: turn it into a case file or test. A target that made
# no new input past the ones it started from fails it too.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
# Further arguments go to CMake; the seconds do not.
shift || true
dir=${BUILD_DIR:-build-fuzz}

scripts/install-deps.sh clang libclang-rt-14-dev

cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEL_FUZZ=ON -DQUORVEL_SANITIZE=ON -DQUORVEL_WITH_QT=OFF -DQUORVEL_WITH_BENCH=OFF -DQUORVEL_WERROR=ON "$@"
targets=(fuzz_vbscript fuzz_character_file fuzz_command_list fuzz_opponent fuzz_script_run fuzz_command_battle
         fuzz_picture_read)
# Everything this configuration makes but the tests (every folder of src/ and tools/, and fuzz/),
# not only the targets: this is the one build with clang, so every engine library and command-line
# tool goes through clang's front end here too. A library that no target links, such as the match
# assembly, would otherwise meet clang first on a user's machine.
mapfile -t folders < <(ninja -C "$dir" -t targets all | sed -n 's#^\(src/[^/]*\|tools\|fuzz\)/all: phony$#\1/all#p')
cmake --build "$dir" -j"$(nproc)" --target "${folders[@]}"

# A campaign's generated characters, buffs and statuses, and inputs for the battle target.
campaign=$dir/seeds/campaign
rm -rf "$campaign" "$dir/seeds/fuzz_command_battle"
"$dir/command-campaign" "$campaign" --seed 1 --battles 1 --fuzz-seeds "$dir/seeds/fuzz_command_battle"

# Seeds: every script case and script file of the project, every character file and fixture.
collect() {
  local target=$1; shift
  rm -rf "$dir/seeds/$target"
  mkdir -p "$dir/seeds/$target" "$dir/corpus/$target"
  while IFS= read -r -d '' f; do cp "$f" "$dir/seeds/$target/$(echo "$f" | tr / _)"; done < <(find "$@" -print0)
}
collect fuzz_vbscript tests/vbscript data fuzz/seeds "$campaign" -type f \( -name '*.vbs' -o -name '*.qvevs' -o -name '*.qvevsbf' -o -name '*.qvevsc' \)
# The runs target starts from the game's skill, buff and status scripts, the engine's cases and
# its own seeds, scripts that reshape the arrays they are handed and that answer and leave objects.
collect fuzz_script_run tests/vbscript data fuzz/seeds -type f \( -name '*.vbs' -o -name '*.qvevs' -o -name '*.qvevsbf' -o -name '*.qvevsc' \)
collect fuzz_character_file data tests/characters/fixtures fuzz/seeds/fuzz_character_file "$campaign" -type f \( -name '*.qveci' -o -name 'qveci' \)
# The command lists the project's scripts and tests return, one literal list a seed.
rm -rf "$dir/seeds/fuzz_command_list"
mkdir -p "$dir/seeds/fuzz_command_list" "$dir/corpus/fuzz_command_list"
n=0
while IFS= read -r list; do
  n=$((n + 1))
  printf '%s' "$list" >"$dir/seeds/fuzz_command_list/list-$n"
done < <(find data tests/scripting tests/sim -type f \( -name '*.qvevs*' -o -name '*.cpp' \) \
           -exec grep -ohE '"[A-Za-z]+#[^"]*="' {} + | sed 's/^"//; s/"$//' | sort -u)
cp fuzz/seeds/fuzz_command_list/* "$dir/seeds/fuzz_command_list/"
# The campaign's lists, for the one-list target too; the project's own lists for the battle target
# as the player's passive skill's answer at a fight's start.
mkdir -p "$dir/corpus/fuzz_command_battle"
for f in "$dir"/seeds/fuzz_command_battle/*; do
  n=$((n + 1))
  cut -d' ' -f3- "$f" | head -1 >"$dir/seeds/fuzz_command_list/list-$n"
done
for f in "$dir"/seeds/fuzz_command_list/list-*; do
  { printf '1 9 '; cat "$f"; echo; } >"$dir/seeds/fuzz_command_battle/own-$(basename "$f")"
done
cp fuzz/seeds/fuzz_command_battle/* "$dir/seeds/fuzz_command_battle/"

# The opponent's target makes its skills and hands from the bytes, so any bytes are a battle: its
# seeds are a few fixed random runs of bytes, long enough for several skills and hands.
rm -rf "$dir/seeds/fuzz_opponent"
mkdir -p "$dir/seeds/fuzz_opponent" "$dir/corpus/fuzz_opponent"
cp fuzz/seeds/fuzz_opponent/* "$dir/seeds/fuzz_opponent/"

# The picture reader: its seeds, small files of every format and lying headers, and the game's own
# pictures of a few kilobytes at most (larger ones would only slow each run).
rm -rf "$dir/seeds/fuzz_picture_read"
mkdir -p "$dir/seeds/fuzz_picture_read" "$dir/corpus/fuzz_picture_read"
cp fuzz/seeds/fuzz_picture_read/* "$dir/seeds/fuzz_picture_read/"
find data/gif/system -maxdepth 1 -type f -size -4k -exec cp {} "$dir/seeds/fuzz_picture_read/" \;

mkdir -p "$dir/crashes"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The targets run side by side, as many at a time as there are cores (FUZZ_JOBS), each for the
# whole time on a core of its own: six at once on two cores would give each a third of its time, and
# a target that spends it on its seeds fuzzes nothing. They report in a fixed order. The script
# engine's two targets watch each run themselves (fuzz/SlowRunWatch.h): a run the engine's time-out
# does not stop is their finding, so libFuzzer's own limit (the wall clock of a whole input, which
# a loaded machine stretches) is only a last resort for them.
# The picture reader runs at its bounds: no allocation past the reading bound (384 MB, which the
# reckoning keeps every reading within) and no more memory in all than the game may take (1 GB: the
# reading bound, what the sanitizers keep of freed memory, the process itself).
fuzz() {
  local target=$1 limit memory=(-rss_limit_mb=2048)
  case $target in
    fuzz_vbscript | fuzz_script_run) limit=60 ;;
    *) limit=10 ;;
  esac
  [[ $target == fuzz_picture_read ]] && memory=(-malloc_limit_mb=384 -rss_limit_mb=1024)
  "$dir/$target" "$dir/corpus/$target" "$dir/seeds/$target" -max_total_time="$seconds" -timeout=$limit \
    "${memory[@]}" -max_len=8192 -artifact_prefix="$dir/crashes/$target-" -print_final_stats=1 \
    >"$dir/$target.log" 2>&1 && echo 0 >"$dir/$target.status" || echo $? >"$dir/$target.status"
}
cores=${FUZZ_JOBS:-$(nproc)}
running=0
for target in "${targets[@]}"; do
  if (( running >= cores )); then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz "$target" &
  running=$((running + 1))
done
wait
status=0
for target in "${targets[@]}"; do
  echo "== $target for ${seconds}s"
  grep -Ev '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)' "$dir/$target.log" | tail -60 || true
  if [[ $(cat "$dir/$target.status") != 0 ]]; then
    status=1
  # A target that made no input of its own past those it started from fuzzed nothing: its time went
  # on its seeds, or its mutations reach nothing new.
  elif ! grep -qE '^stat::new_units_added:[[:space:]]*[1-9]' "$dir/$target.log"; then
    echo "$target made no new input past the ones it started from in ${seconds}s ($(sed -n 's/^stat::number_of_executed_units:[[:space:]]*//p' "$dir/$target.log") runs)"
    status=1
  fi
done
exit $status
