#!/usr/bin/env bash
# Synthesises the game's sound effects and music with sox and encodes them as MP3 with lame.
# Usage: tools/assetgen/make-sounds.sh [OUTPUT_FOLDER]    (default: data/mp3 of this repository)
# Needs sox and lame. Every run writes the same files: sox runs in repeatable mode without
# dither, and the melodies come from a seeded generator of our own.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../../data/mp3}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

readonly RATE=22050
readonly FX_KBPS=48
readonly MUSIC_KBPS=40

sx() { sox -R -D -V1 "$@"; }
gen() { local f=$1; shift; sx -n -r $RATE -c 1 -b 16 "$f" "$@"; }

# encode WAV MP3 KBPS: normalise to -1 dBFS and write a mono MP3.
encode() {
    sx "$1" "$work/norm.wav" gain -n -1
    lame --quiet --noreplaygain -m m -b "$3" "$work/norm.wav" "$2"
}

# ---------------------------------------------------------------------------------------
# Sound effects (0.1 to 0.6 s), each with its own character so the player can tell them apart.

effect() {  # effect NAME: $work/NAME.wav exists; encode it
    encode "$work/$1.wav" "$out/$1.mp3" $FX_KBPS
}

make_effects() {
    local w=$work
    # Button of the setup pages: a short two-step blip.
    gen "$w/qvse01.wav" synth 0.045 sine 1320 fade q 0.002 0.045 0.03 vol 0.8 : \
        synth 0.075 sine 1760 fade q 0.002 0.075 0.06 vol 0.8
    effect qvse01

    # A card moves: a soft swish of band-limited pink noise.
    gen "$w/qvse06.wav" synth 0.24 pinknoise fade h 0.07 0.24 0.16 sinc 700-5200 vol 0.7
    effect qvse06

    # Dice click: two dry wooden knocks.
    gen "$w/qvse07.wav" synth 0.035 brownnoise fade q 0.001 0.035 0.03 bandpass 1900 0.6q : \
        synth 0.03 sine 0 : \
        synth 0.04 brownnoise fade q 0.001 0.04 0.035 bandpass 1500 0.6q
    effect qvse07

    # A card is turned over: a papery flap and a light tick.
    gen "$w/a.wav" synth 0.03 whitenoise fade q 0.002 0.03 0.025 highpass 2500 : \
        synth 0.025 sine 0 : \
        synth 0.07 pinknoise fade q 0.002 0.07 0.06 bandpass 2200 1q
    gen "$w/b.wav" synth 0.125 sine 0 : synth 0.03 sine 2600 fade q 0.001 0.03 0.025 vol 0.25
    sx -m "$w/a.wav" "$w/b.wav" "$w/qvse08.wav"
    effect qvse08

    # Hit at short distance: a bright slash over a heavy thud.
    gen "$w/a.wav" synth 0.14 whitenoise fade q 0.002 0.14 0.12 highpass 2800 vol 0.8
    gen "$w/b.wav" synth 0.32 sine 140:42 fade q 0.002 0.32 0.28
    gen "$w/c.wav" synth 0.08 brownnoise fade q 0.001 0.08 0.07 lowpass 900
    sx -m "$w/a.wav" "$w/b.wav" "$w/c.wav" "$w/qvse09.wav"
    effect qvse09

    # Hit at middle or long distance: a falling zap that ends in a thump.
    gen "$w/a.wav" synth 0.26 square 1300:160 fade q 0.002 0.26 0.2 lowpass 3500 vol 0.45
    gen "$w/b.wav" synth 0.2 sine 0 : synth 0.18 sine 95:40 fade q 0.002 0.18 0.16
    sx -m "$w/a.wav" "$w/b.wav" "$w/qvse10_f.wav"
    effect qvse10_f

    # An event card is played: a quick rising sparkle with a little echo.
    gen "$w/qvse11.wav" synth 0.06 triangle %15 fade q 0.003 0.06 0.04 : \
        synth 0.06 triangle %19 fade q 0.003 0.06 0.04 : \
        synth 0.06 triangle %22 fade q 0.003 0.06 0.04 : \
        synth 0.06 triangle %27 fade q 0.003 0.06 0.04 : \
        synth 0.26 triangle %31 fade q 0.003 0.26 0.24 echo 0.8 0.6 60 0.35
    effect qvse11

    # A step of the turn begins: a clear two-note chime upwards.
    gen "$w/qvse12.wav" synth 0.13 triangle %10 fade q 0.004 0.13 0.06 : \
        synth 0.3 triangle %17 fade q 0.004 0.3 0.27
    effect qvse12

    # A skill cut-in: a rushing whoosh into a low boom.
    gen "$w/a.wav" synth 0.45 pinknoise fade h 0.3 0.45 0.15 sinc 400-4000 vol 0.6
    gen "$w/b.wav" synth 0.28 sine 0 : synth 0.3 sine 110:38 fade q 0.003 0.3 0.27
    sx -m "$w/a.wav" "$w/b.wav" "$w/qvse13.wav"
    effect qvse13

    # A healing chime: a soft rising glide.
    gen "$w/qvse22.wav" synth 0.4 sine 660:1320 fade q 0.01 0.4 0.3 tremolo 18 40
    effect qvse22

    # A warning buzz: two low falling pulses.
    gen "$w/qvse23.wav" synth 0.14 sawtooth 330:220 fade q 0.003 0.14 0.05 lowpass 2000 : \
        synth 0.04 sine 0 : \
        synth 0.2 sawtooth 300:180 fade q 0.003 0.2 0.12 lowpass 2000
    effect qvse23

    # A computer card is shown face up: a soft bell with two partials.
    gen "$w/a.wav" synth 0.5 sine %27 fade q 0.003 0.5 0.47
    gen "$w/b.wav" synth 0.5 sine %34 fade q 0.003 0.5 0.4 vol 0.5
    sx -m "$w/a.wav" "$w/b.wav" "$w/qvse29.wav"
    effect qvse29
}

# ---------------------------------------------------------------------------------------
# Music. A tune is 16 bars of 4/4 in one key: phrase A (bars 1-8, its bars 5-6 repeat bars
# 1-2) and phrase B (bars 9-16, its last bar resolves to the tonic). Voices: melody, bass,
# harmony (arpeggio or held chord) and, for battle tunes, drums. Pitches are semitones from
# A4, which sox takes as "%n". Lengths are counted in eighth notes.

rng=1
rand() {  # rand N: a number 0..N-1 from a seeded linear congruential generator
    rng=$(((rng * 1103515245 + 12345) % 2147483648))
    REPLY=$(((rng / 65536) % $1))
}

# Seconds of N eighths at tempo T, as text with three decimals.
secs() {
    local ms=$(($1 * 30000 / $2))
    printf -v REPLY '%d.%03d' $((ms / 1000)) $((ms % 1000))
}

# render OUT WAVE VOLUME TEMPO TOKENS...: one voice; a token is PITCH:EIGHTHS, with PITCH a
# semitone number, "r" a rest, or the drums "K" (kick), "S" (snare), "H" (hat).
render() {
    local file=$1 wave=$2 vol=$3 tempo=$4
    shift 4
    local args=() tok pitch len s rel
    for tok in "$@"; do
        pitch=${tok%%:*}
        len=${tok##*:}
        secs "$len" "$tempo"
        s=$REPLY
        case $pitch in
        r) args+=(synth "$s" sine 0) ;;
        K) args+=(synth "$s" sine 120:45 fade q 0.002 "$s" "$s" vol "$vol") ;;
        S) args+=(synth "$s" whitenoise vol "$vol" fade q 0.001 "$s" "$s" lowpass 5000 highpass 300) ;;
        H) args+=(synth "$s" whitenoise vol "$vol" fade q 0.001 0.04 0.035 highpass 7000) ;;
        *)
            secs $((len > 2 ? len / 2 : 1)) "$tempo"
            rel=$REPLY
            args+=(synth "$s" "$wave" "%$pitch" fade q 0.006 "$s" "$rel" vol "$vol")
            ;;
        esac
        args+=(:)
    done
    unset 'args[${#args[@]}-1]'
    gen "$file" "${args[@]}"
}

# Scale steps of the modes; index 7 is the octave.
MAJOR=(0 2 4 5 7 9 11)
MINOR=(0 2 3 5 7 8 10)

# pitch_of DEGREE: the semitone of a scale degree (may be negative or above 6) in $scale.
pitch_of() {
    local d=$1 oct=0
    while ((d < 0)); do d=$((d + 7)); oct=$((oct - 1)); done
    while ((d > 6)); do d=$((d - 7)); oct=$((oct + 1)); done
    REPLY=$((key + oct * 12 + scale[d]))
}

# Rhythms of one bar, in eighths (each sums to 8).
RHYTHMS=("2 2 2 2" "3 1 2 2" "1 1 2 2 2" "2 1 1 4" "4 2 2" "2 2 1 1 2" "3 1 3 1" "1 1 1 1 4"
         "2 2 4" "1 1 2 1 1 2")

# compose NAME TEMPO KEY MODE SEED "PROGRESSION A" "PROGRESSION B" LEAD HARMONY BASS DRUMS
#   KEY: the tonic, in semitones from A4, around which the melody moves (harmony an octave
#   lower, bass two); MODE: major or minor;
#   PROGRESSION: 8 chord degrees (0-based) per phrase; LEAD: sox wave of the melody;
#   HARMONY: arp or pad; BASS: whole, pulse or walk; DRUMS: none, march or drive.
compose() {
    local name=$1 tempo=$2 key=$3 mode=$4 seed=$5 progA=($6) progB=($7) lead=$8 harm=$9
    local bass=${10} drums=${11}
    local -a scale
    if [[ $mode == major ]]; then scale=("${MAJOR[@]}"); else scale=("${MINOR[@]}"); fi
    rng=$seed
    local -a prog=("${progA[@]}" "${progB[@]}")
    local -a mel=() bas=() har=() drm=() motif=()
    local bar deg=7 chord r lens len pos i target p last

    for ((bar = 0; bar < 16; bar++)); do
        chord=${prog[bar]}
        # Melody rhythm: the motif bars come back in bars 5-6; the last bar holds the tonic.
        if ((bar == 4 || bar == 5)); then
            lens=${motif[bar - 4]}
        elif ((bar == 15)); then
            lens="2 6"
        else
            rand ${#RHYTHMS[@]}
            lens=${RHYTHMS[REPLY]}
        fi
        ((bar < 2)) && motif[bar]=$lens
        pos=0
        for len in $lens; do
            if ((bar == 15 && pos > 0)); then
                deg=7
            elif ((pos % 4 == 0)); then
                # Strong beat: the chord tone nearest the line, now and then a leap.
                rand 3
                target=$((chord + 2 * REPLY))
                while ((target < deg - 3)); do target=$((target + 7)); done
                while ((target > deg + 3)); do target=$((target - 7)); done
                deg=$target
            else
                rand 5
                deg=$((deg + REPLY - 2))
            fi
            ((deg < 3)) && deg=$((deg + 2))
            ((deg > 12)) && deg=$((deg - 2))
            pitch_of $deg
            p=$((REPLY - 12))
            # A breath at the end of each four-bar line.
            if (((bar % 4) == 3 && pos + len == 8 && len <= 2)); then p=r; fi
            mel+=("$p:$len")
            pos=$((pos + len))
        done

        # Bass, two octaves below the key.
        pitch_of $chord
        r=$((REPLY - 24))
        pitch_of $((chord + 4))
        local fifth=$((REPLY - 24))
        case $bass in
        whole) bas+=("$r:8") ;;
        pulse) for i in 1 2 3 4; do bas+=("$r:1" "$((r + 12)):1"); done ;;
        walk) bas+=("$r:2" "$fifth:2" "$((r + 12)):2" "$fifth:2") ;;
        esac

        # Harmony, one octave below the key.
        local t1 t2 t3
        pitch_of $chord; t1=$((REPLY - 12))
        pitch_of $((chord + 2)); t2=$((REPLY - 12))
        pitch_of $((chord + 4)); t3=$((REPLY - 12))
        case $harm in
        arp) har+=("$t1:1" "$t2:1" "$t3:1" "$t2:1" "$t1:1" "$t2:1" "$t3:1" "$((t1 + 12)):1") ;;
        pad) har+=("$t1:8") ;;
        esac
        har2+=("$t2:8")
        har3+=("$t3:8")

        case $drums in
        march) drm+=("K:1" "H:1" "S:1" "H:1" "K:1" "K:1" "S:1" "H:1") ;;
        drive) drm+=("K:1" "H:1" "S:1" "H:1" "K:1" "H:1" "S:1" "S:1") ;;
        esac
    done

    local w=$work
    render "$w/mel.wav" "$lead" 0.55 "$tempo" "${mel[@]}"
    render "$w/bas.wav" triangle 0.6 "$tempo" "${bas[@]}"
    if [[ $harm == arp ]]; then
        render "$w/har.wav" pluck 0.35 "$tempo" "${har[@]}"
    else
        render "$w/h1.wav" sine 0.22 "$tempo" "${har[@]}"
        render "$w/h2.wav" sine 0.2 "$tempo" "${har2[@]}"
        render "$w/h3.wav" sine 0.2 "$tempo" "${har3[@]}"
        sx -m "$w/h1.wav" "$w/h2.wav" "$w/h3.wav" "$w/har.wav"
    fi
    local parts=("$w/mel.wav" "$w/bas.wav" "$w/har.wav")
    if [[ $drums != none ]]; then
        render "$w/drm.wav" x 0.5 "$tempo" "${drm[@]}"
        parts+=("$w/drm.wav")
    fi
    secs 128 "$tempo"
    sx -m "${parts[@]}" "$w/mix.wav" reverb 25 50 70 pad 0 1 trim 0 "$REPLY"
    encode "$w/mix.wav" "$out/$name.mp3" $MUSIC_KBPS
    har2=()
    har3=()
}

make_music() {
    har2=()
    har3=()
    # Title music: calm and bright, a held chord under a triangle melody.
    compose qvbgm03 100 3 major 31 "0 5 3 4 0 5 3 4" "5 3 0 4 5 3 4 0" triangle pad whole none
    # Old-version battle tune.
    compose qvbgm04 138 0 minor 41 "0 5 6 4 0 5 6 4" "3 4 0 5 3 4 4 0" square arp pulse drive
    # Stage tunes.
    compose bgm000 126 5 minor 101 "0 3 4 0 0 3 4 4" "5 6 0 4 5 6 4 0" sawtooth arp walk march
    compose bgm001 116 2 major 102 "0 4 5 3 0 4 5 4" "3 4 0 5 3 4 4 0" triangle arp walk march
    compose bgm002 144 -2 minor 103 "0 6 5 4 0 6 5 4" "3 6 0 4 3 6 4 0" square arp pulse drive
    compose bgm003 96 7 major 104 "0 3 0 4 0 3 4 4" "5 3 0 4 5 3 4 0" triangle pad walk none
    compose bgm004 132 0 major 105 "0 5 1 4 0 5 1 4" "3 4 2 5 1 4 4 0" square arp pulse march
    compose bgm005 108 4 minor 106 "0 5 2 6 0 5 2 4" "3 0 5 4 3 0 4 0" triangle pad whole none
    compose bgm006 150 1 minor 107 "0 0 5 6 0 0 5 4" "5 6 3 4 5 6 4 0" sawtooth arp pulse drive
    compose bgm007 120 -4 major 108 "0 4 5 4 3 0 1 4" "0 4 5 4 3 4 4 0" square arp walk march
    compose bgm008 96 6 minor 109 "0 3 0 4 5 3 4 4" "0 3 5 4 5 3 4 0" sine pad whole none
    compose bgm009 140 3 minor 110 "0 6 5 6 0 6 5 4" "3 4 5 6 3 4 4 0" square arp pulse drive
    compose bgm010 124 -1 major 111 "0 3 4 5 0 3 4 4" "5 1 4 0 5 1 4 0" triangle arp walk march
}

# The end-of-battle tune: a short fanfare, played once.
make_fanfare() {
    local w=$work
    render "$w/mel.wav" square 0.5 150 "3:1" "3:1" "3:1" "7:2" "10:2" "15:1" "12:1" "15:6" "r:2"
    render "$w/h1.wav" triangle 0.5 150 "-9:3" "-5:4" "-2:3" "3:8"
    render "$w/h2.wav" triangle 0.4 150 "-21:3" "-17:4" "-14:3" "-21:8"
    sx -m "$w/mel.wav" "$w/h1.wav" "$w/h2.wav" "$w/fan.wav" reverb 30 50 80
    encode "$w/fan.wav" "$out/qvse15.mp3" $FX_KBPS
}

make_effects
make_fanfare
make_music
echo "make-sounds: wrote $(ls "$out" | wc -l) files to $out"
