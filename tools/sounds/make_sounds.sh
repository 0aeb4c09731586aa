#!/usr/bin/env bash
# make_sounds.sh - synthesizes the game's sounds from nothing but sox.
#
#   tools/sounds/make_sounds.sh [OUTPUT_DIR]      (default: resources/)
#
# Writes four constant-bit-rate MP3 files, under the names the game loads:
#
#   SND_single_lightning_bolt_new.mp3              thunder 1: a close, sharp strike
#   SND_single_thunder_clap_with_rumble_1_new.mp3  thunder 2: clap and a rolling rumble
#   SND_single_thunder_clap_with_rumble_2_new.mp3  thunder 3: a farther clap, longer roll
#   MUSIC_Theme75_Mastered_kl.mp3                  the music: a slow A-minor loop
#
# The thunder is noise: a broadband crack (a few milliseconds of white noise
# with a steep decay), a tearing crackle (short high-passed bursts at uneven
# offsets) and a rumble (brown noise low-passed twice, with a quieter band of
# pink noise above it, rolled by two tremolos of unrelated rates), with a
# little reverb.
#
# The music is 16 bars at 75 beats per minute (51.2 s): pluck arpeggios, a
# sawtooth bass, a soft sine pad, a quiet melody in the second eight bars and
# soft percussion (a low thump, a brushed shaker and a far-off metal clank).
# Chords: Am Am F F Dm Dm E E | Am C F G Dm F E E - the closing E leads back
# into the opening Am. To make the loop seamless, the arrangement is rendered
# twice in a row, the reverb runs over both, and the second pass is kept: its
# start already carries the reverb tail of its own end. Every note is an exact
# number of samples (an eighth is 17640 samples at 44.1 kHz), and the loop is
# 1960 MP3 frames long; the encoder's gapless information lets the decoder
# drop its padding.
#
# Levels: the thunder is normalised to a peak of -3 dBFS, the music to -8 dBFS
# with a much lower average level, so the music sits under the thunder and no
# peak reaches -1 dBFS after encoding. The script prints length, peak and RMS
# of every file it writes.
#
# Only needed to rebuild the sounds, not to build or run the game: the Debian
# packages "sox", "libsox-fmt-mp3" (to measure the MP3 files) and "lame".
# The game plays the MP3 files through SDL2_mixer. sox runs in repeatable
# mode (-R), so the same script gives the same files.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-"$here/../../resources"}
mkdir -p "$out"
out=$(cd "$out" && pwd)

for tool in sox lame; do
    command -v "$tool" >/dev/null || { echo "make_sounds.sh: '$tool' is missing (apt-get install sox libsox-fmt-mp3 lame)" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

RATE=44100
SOX=(sox -R -V1)
# One new mono 16-bit file from the synth: synth OUT ARGS...
# (The format goes before -n: lengths in samples are read at the null input's rate.)
synth() { local o=$1; shift; "${SOX[@]}" -r $RATE -c 1 -n -b 16 "$o" "$@"; }

calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }

encode() {  # encode WAV MP3 KBPS
    lame --quiet --cbr -b "$3" -q 2 -m j "$1" "$2"
}

report() {  # report FILE
    local f=$1 len peak rms
    len=$(sox --i -D "$f")
    peak=$(sox "$f" -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}')
    rms=$(sox "$f" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')
    printf '  %-48s %7.3f s   peak %6s dBFS   RMS %6s dBFS\n' "$(basename "$f")" "$len" "$peak" "$rms"
}

# ---------------------------------------------------------------- thunder
# thunder NAME LENGTH CRACK_DELAY CRACK_GAIN ROLL1 ROLL2 RUMBLE_CUTOFF SWELL_AT
#   LENGTH         total length in seconds
#   CRACK_DELAY    silence before the crack (a farther strike comes later)
#   CRACK_GAIN     gain of crack and crackle in dB (0 = close, lower = farther)
#   ROLL1, ROLL2   tremolo rates (Hz) that roll the rumble
#   RUMBLE_CUTOFF  low-pass frequency of the rumble
#   SWELL_AT       second swell of the rumble in seconds (0 = none)
thunder() {
    local name=$1 len=$2 delay=$3 cgain=$4 roll1=$5 roll2=$6 cutoff=$7 swell=$8
    local d="$tmp/$name"
    mkdir -p "$d"

    # The crack: 60 ms of white noise, falling off at once.
    synth "$d/crack.wav" synth 0.06 whitenoise fade l 0 0.06 0.058 highpass 400 gain "$cgain"
    # The crackle: short bursts at uneven offsets, each quieter than the last.
    local parts=() i=0
    for item in "0.015 0.025 -4" "0.055 0.018 -7" "0.090 0.030 -9" "0.140 0.022 -12" \
                "0.205 0.035 -14" "0.290 0.025 -17" "0.380 0.040 -20"; do
        read -r at dur g <<<"$item"
        synth "$d/c$i.wav" synth "$dur" whitenoise fade l 0.002 "$dur" "$(calc "$dur * 0.8")" \
            highpass 1200 gain "$(calc "$g + $cgain")" pad "$at"
        parts+=(-v 1 "$d/c$i.wav")
        i=$((i + 1))
    done
    # The rumble: low brown noise that rolls, with an optional second swell.
    local rlen
    rlen=$(calc "$len - $delay")
    synth "$d/rumble.wav" synth "$rlen" brownnoise lowpass "$cutoff" lowpass "$cutoff" \
        tremolo "$roll1" 70 tremolo "$roll2" 45 fade q 0.08 "$rlen" "$(calc "$rlen * 0.7")" gain 6
    parts+=(-v 1 "$d/rumble.wav")
    # Its upper part, so that small speakers hear the roll too.
    synth "$d/mid.wav" synth "$rlen" pinknoise lowpass "$((cutoff * 4))" highpass 90 \
        tremolo "$roll2" 60 tremolo "$roll1" 40 fade q 0.05 "$rlen" "$(calc "$rlen * 0.8")" gain -6
    parts+=(-v 1 "$d/mid.wav")
    if [ "$swell" != 0 ]; then
        local slen
        slen=$(calc "$rlen - $swell")
        synth "$d/swell.wav" synth "$slen" brownnoise lowpass "$((cutoff * 2 / 3))" lowpass "$((cutoff * 2 / 3))" \
            tremolo 2.3 60 fade h "$(calc "$slen * 0.3")" "$slen" "$(calc "$slen * 0.6")" gain 4 pad "$swell"
        parts+=(-v 1 "$d/swell.wav")
    fi
    "${SOX[@]}" -m -v 1 "$d/crack.wav" "${parts[@]}" "$d/mix.wav" pad "$delay"
    # Width and space, then cut to length with a short fade and normalise.
    "${SOX[@]}" "$d/mix.wav" -c 2 "$d/wide.wav" remix 1 1 reverb 35 60 80 100 8 -4 \
        trim 0 "$len" fade t 0 "$len" 0.25 gain -n -3
    encode "$d/wide.wav" "$out/$name.mp3" 112
}

thunder SND_single_lightning_bolt_new              1.6 0     0   3.1 7.3  180 0
thunder SND_single_thunder_clap_with_rumble_1_new  2.6 0.02  -2  1.7 4.9  150 0
thunder SND_single_thunder_clap_with_rumble_2_new  2.9 0.12  -6  1.3 3.7  130 1.2

# ---------------------------------------------------------------- music
E=17640               # an eighth note, in samples (0.4 s)
BAR=$((E * 8))        # a bar of 4/4, in samples (3.2 s)
m="$tmp/music"
mkdir -p "$m"

# Chords of the 16 bars as root (semitones from A4, sox's "%n" notation) and quality.
roots=(0 0 -4 -4 -7 -7 -5 -5   0 3 -4 -2 -7 -4 -5 -5)
minor=(1 1 0 0 1 1 0 0         1 0 0 0 1 0 0 0)

# note FILE SAMPLES TYPE PITCH [effects...]: one note, faded at both ends so
# that notes join without clicks.
note() {
    local f=$1 n=$2 type=$3 p=$4; shift 4
    synth "$f" synth "${n}s" "$type" "%$p" "$@" fade 0.004 "${n}s" 0.03
}
rest() { synth "$1" trim 0 "${2}s"; }

# Pluck arpeggio, eighth notes, an octave below A4.
arp_minor=(0 7 12 15 19 15 12 7)
arp_major=(0 7 12 16 19 16 12 7)
list=()
for b in "${!roots[@]}"; do
    for k in 0 1 2 3 4 5 6 7; do
        if [ "${minor[$b]}" = 1 ]; then iv=${arp_minor[$k]}; else iv=${arp_major[$k]}; fi
        # The first note of each bar is a little louder.
        g=-3; [ "$k" = 0 ] && g=0
        f="$m/arp_${b}_$k.wav"
        note "$f" "$E" pluck $(( ${roots[$b]} + iv - 12 )) gain "$g"
        list+=("$f")
    done
done
"${SOX[@]}" "${list[@]}" "$m/arp.wav"

# Bass: the root for two beats, again for one, then the fifth.
list=()
for b in "${!roots[@]}"; do
    r=$(( ${roots[$b]} - 24 ))
    for item in "$((E * 4)) $r 0" "$((E * 2)) $r -2" "$((E * 2)) $((r + 7)) -3"; do
        read -r n p g <<<"$item"
        f="$m/bass_${b}_${p}_${n}.wav"
        note "$f" "$n" sawtooth "$p" lowpass 260 lowpass 400 gain "$g"
        list+=("$f")
    done
done
"${SOX[@]}" "${list[@]}" "$m/bass.wav"

# Pad: the triad of each bar, low and soft, breathing in and out.
list=()
for b in "${!roots[@]}"; do
    r=$(( ${roots[$b]} - 12 ))
    if [ "${minor[$b]}" = 1 ]; then t=3; else t=4; fi
    f="$m/pad_$b.wav"
    "${SOX[@]}" -r $RATE -c 3 -n -b 16 -p synth "${BAR}s" sine "%$r" sine "%$((r + t))" sine "%$((r + 7))" |
        "${SOX[@]}" - -c 1 "$f" remix 1-3 tremolo 0.6 20 fade h 0.6 "${BAR}s" 0.9 lowpass 900
    list+=("$f")
done
"${SOX[@]}" "${list[@]}" "$m/pad.wav"

# Melody: silent for eight bars, then a slow line (pitch and length in eighths; R = rest).
melody=(
    "7 4" "3 2" "5 2"    "7 6" "10 2"   "8 4" "7 2" "5 2"   "2 4" "5 4"
    "5 4" "3 2" "0 2"    "3 4" "0 4"    "-1 4" "2 4"        "-5 4" "R 4"
)
list=()
rest "$m/mel_rest.wav" $((BAR * 8))
list+=("$m/mel_rest.wav")
i=0
for item in "${melody[@]}"; do
    read -r p len <<<"$item"
    f="$m/mel_$i.wav"
    if [ "$p" = R ]; then rest "$f" $((E * len)); else note "$f" $((E * len)) pluck "$p" gain -2; fi
    list+=("$f")
    i=$((i + 1))
done
"${SOX[@]}" "${list[@]}" "$m/melody.wav"

# Percussion, one bar repeated: a thump on beats 1 and 3, a brushed shaker on
# the off-beats, and every second bar a far-off metal clank on beat 4.
synth "$m/thump.wav" synth "${E}s" sine 70:38 fade l 0.003 "${E}s" 0.35 gain -1
synth "$m/shake.wav" synth "${E}s" pinknoise highpass 5000 fade l 0.01 "${E}s" 0.37 gain -16
"${SOX[@]}" -r $RATE -c 2 -n -b 16 -p synth "$((E * 2))s" sine 1187 sine 1733 |
    "${SOX[@]}" - -c 1 "$m/clank2.wav" remix 1-2 fade l 0.001 "$((E * 2))s" 0.75 gain -18
synth "$m/quiet.wav" trim 0 "${E}s"
synth "$m/quiet2.wav" trim 0 "$((E * 2))s"
"${SOX[@]}" "$m/thump.wav" "$m/shake.wav" "$m/quiet.wav" "$m/shake.wav" \
    "$m/thump.wav" "$m/shake.wav" "$m/quiet2.wav" "$m/bar_a.wav"
"${SOX[@]}" "$m/thump.wav" "$m/shake.wav" "$m/quiet.wav" "$m/shake.wav" \
    "$m/thump.wav" "$m/shake.wav" "$m/clank2.wav" "$m/bar_b.wav"
list=()
for _ in 1 2 3 4 5 6 7 8; do list+=("$m/bar_a.wav" "$m/bar_b.wav"); done
"${SOX[@]}" "${list[@]}" "$m/perc.wav"

# Every track must be exactly 16 bars long, or the loop drifts.
for t in arp bass pad melody perc; do
    n=$(sox --i -s "$m/$t.wav")
    [ "$n" = $((BAR * 16)) ] || { echo "make_sounds.sh: track $t has $n samples, not $((BAR * 16))" >&2; exit 1; }
done

# Mix twice in a row, add space, keep the second pass.
"${SOX[@]}" -m -v 0.55 "$m/arp.wav" -v 0.9 "$m/bass.wav" -v 0.35 "$m/pad.wav" -v 0.6 "$m/melody.wav" \
    -v 0.7 "$m/perc.wav" "$m/once.wav"
"${SOX[@]}" "$m/once.wav" "$m/once.wav" -c 2 "$m/twice.wav" remix 1 1 \
    reverb 60 50 90 100 20 -3 bass -2 treble -3
"${SOX[@]}" "$m/twice.wav" "$m/music.wav" trim "$((BAR * 16))s" "$((BAR * 16))s" gain -n -8
encode "$m/music.wav" "$out/MUSIC_Theme75_Mastered_kl.mp3" 128

echo "make_sounds.sh: wrote to $out"
for f in SND_single_lightning_bolt_new SND_single_thunder_clap_with_rumble_1_new \
         SND_single_thunder_clap_with_rumble_2_new MUSIC_Theme75_Mastered_kl; do
    report "$out/$f.mp3"
done
