#!/usr/bin/env bash
# Takes a picture of a battle from the game's real window: quorvel-board runs a battle ahead (in
# virtual time) to a fight's dice and holds still inside a virtual X display (Xvfb), and the
# window is saved as a PNG (default docs/battle.png, the README's picture). Builds nothing: it
# needs build/quorvel-board (BUILD_DIR names another build folder). Fails when no picture of the
# whole window, with a battle's worth of colours on it, results.
#   scripts/screenshot-battle.sh [OUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/battle.png}")
board=$(realpath -m "${BUILD_DIR:-build}/quorvel-board")
if [[ ! -x $board ]]; then
  echo "screenshot-battle: $board is missing: build first (scripts/build.sh build)" >&2
  exit 2
fi
scripts/install-deps.sh xvfb xauth x11-utils imagemagick >/dev/null

# The battle board's window, at its design size of 11430 x 10335 twips less the frame.
min_width=740 min_height=660
# A blank or half-drawn window has a handful of colours; the board's pictures have thousands.
min_colours=2000

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -u
  board=$1 shot=$2
  "$board" --seed 3 --team 3 --us 赤焰,白棘,金鈴 --com 霜月,青嵐,墨羽 --show-at dice >"'"$tmp"'/board.log" 2>&1 &
  pid=$!
  id=
  for _ in $(seq 1 120); do
    id=$(xwininfo -root -tree 2>/dev/null | awk "/\"QuorvelZRT\"/ { print \$1; exit }")
    [[ -n $id ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
  done
  status=1
  if [[ -n $id ]]; then
    sleep 2  # the first paint of every picture on the board
    import -window "$id" "$shot" && status=0
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  exit $status
' _ "$board" "$tmp/shot.png" || {
  echo "screenshot-battle: no window to take; quorvel-board said:" >&2
  cat "$tmp/board.log" >&2
  exit 1
}

read -r width height colours < <(identify -format '%w %h %k\n' "$tmp/shot.png")
if (( width < min_width || height < min_height || colours < min_colours )); then
  echo "screenshot-battle: the picture is no battle: ${width}x${height} with $colours colours" >&2
  exit 1
fi
mkdir -p "$(dirname "$out")"
# The same battle gives the same picture: no time stamps in the file.
convert "$tmp/shot.png" -strip "$out"
echo "screenshot-battle: $out (${width}x${height}, $colours colours)"
