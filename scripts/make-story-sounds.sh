#!/usr/bin/env bash
# Synthesises the music, ambience and sound effects of the sample story with SoX into the
# scenario folders: short loops for each mood (Ogg Vorbis, mono, 22.05 kHz) and single cues.
#
# The sounds are committed, so the build never needs SoX; run this again only to change them.
# SoX runs in its repeatable mode, so the same script gives the same files.
#
#   scripts/make-story-sounds.sh [content folder]     (default: content)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
content=${1:-"$root/content"}
. "$root/scripts/sound-synth.sh"

story="$content/scenario/story/assets"
prologue="$content/scenario/prologue/assets"
mkdir -p "$story"/{bgm,se,amb} "$prologue"/{bgm,se,amb}

# The village by day: a light plucked tune in C major over a walking bass.
voice 120 pluck "$tmp/m.wav" E5:1 G5:1 A5:1 G5:1 E5:2 C5:2 D5:1 E5:1 G5:1 E5:1 D5:4 \
    E5:1 G5:1 A5:1 C6:1 B5:2 G5:2 A5:1 G5:1 E5:1 D5:1 C5:4
voice 120 triangle "$tmp/b.wav" C3:2 G3:2 A2:2 E3:2 F2:2 C3:2 G2:2 D3:2 C3:2 G3:2 A2:2 E3:2 F2:2 G2:2 C3:4
progression "$tmp/p.wav" C4,E4,G4 A3,C4,E4 F3,A3,C4 G3,B3,D4 C4,E4,G4 A3,C4,E4 F3,A3,C4 C4,E4,G4
mixdown "$story/bgm/village.ogg" "$tmp/m.wav" "$tmp/b.wav" "$tmp/p.wav"

# The prologue: a searching tune in A minor, slower.
voice 90 pluck "$tmp/m.wav" A4:2 C5:1 E5:1 D5:2 C5:2 B4:2 G4:2 A4:4 \
    E5:2 G5:1 E5:1 D5:2 C5:2 B4:2 D5:2 A4:4
progression "$tmp/p.wav" A3,C4,E4 A3,C4,E4 F3,A3,C4 F3,A3,C4 G3,B3,D4 G3,B3,D4 E3,G3,B3 E3,G3,B3
sx "$tmp/p.wav" "$tmp/p2.wav" tempo 0.75
mixdown "$story/bgm/prologue.ogg" "$tmp/m.wav" "$tmp/p2.wav"

# Night: a slow pad with a few high bells.
progression "$tmp/p.wav" F3,A3,C4,E4 F3,A3,C4,E4 D3,F3,A3,C4 D3,F3,A3,C4 B2,D3,F3,A3 B2,D3,F3,A3 C3,E3,G3,B3 C3,E3,G3,B3
voice 60 sine "$tmp/m.wav" r:2 C6:1 r:3 A5:1 r:3 F5:1 r:2 G5:1 r:3
mixdown "$story/bgm/night.ogg" "$tmp/p.wav" "$tmp/m.wav"

# At home: a warm, unhurried tune in G major.
voice 96 sine "$tmp/m.wav" B4:2 D5:1 B4:1 A4:2 G4:2 E4:2 G4:1 A4:1 B4:4 \
    B4:2 D5:1 E5:1 D5:2 B4:2 A4:2 B4:1 A4:1 G4:4
progression "$tmp/p.wav" G3,B3,D4 E3,G3,B3 C3,E3,G3 D3,F#3,A3 G3,B3,D4 E3,G3,B3 C3,E3,G3 G3,B3,D4
sx "$tmp/p.wav" "$tmp/p2.wav" tempo 0.8
mixdown "$story/bgm/house.ogg" "$tmp/m.wav" "$tmp/p2.wav"

# Closer: a tender tune in D major for the moments between two people.
voice 84 pluck "$tmp/m.wav" F#5:2 E5:1 D5:1 A4:2 B4:2 D5:2 E5:1 F#5:1 E5:4 \
    F#5:2 A5:1 G5:1 F#5:2 E5:2 D5:2 E5:1 C#5:1 D5:4
progression "$tmp/p.wav" D4,F#4,A4 B3,D4,F#4 G3,B3,D4 A3,C#4,E4 D4,F#4,A4 B3,D4,F#4 G3,B3,D4 D4,F#4,A4
sx "$tmp/p.wav" "$tmp/p2.wav" tempo 0.7
mixdown "$story/bgm/romance.ogg" "$tmp/m.wav" "$tmp/p2.wav"

# Unease: a low pulse in D minor.
voice 100 triangle "$tmp/b.wav" D2:1 D2:1 r:1 D2:1 F2:1 r:1 E2:1 A1:1 D2:1 D2:1 r:1 D2:1 C2:1 r:1 A1:2 \
    D2:1 D2:1 r:1 D2:1 F2:1 r:1 E2:1 A1:1 D2:1 D2:1 r:1 D2:1 C2:1 r:1 A1:2
progression "$tmp/p.wav" D3,F3,A3 D3,F3,A3 A#2,D3,F3 A2,C#3,E3 D3,F3,A3 D3,F3,A3 A#2,D3,F3 A2,C#3,E3
sx "$tmp/p.wav" "$tmp/p2.wav" tempo 1.2 trim 0 19.2
mixdown "$story/bgm/tension.ogg" "$tmp/b.wav" "$tmp/p2.wav"

# The moon festival: a lively tune in F major with a drum.
voice 140 pluck "$tmp/m.wav" C5:1 F5:1 A5:1 F5:1 G5:1 A5:1 C6:2 A5:1 G5:1 F5:1 D5:1 C5:4 \
    C5:1 F5:1 A5:1 C6:1 D6:1 C6:1 A5:2 G5:1 A5:1 G5:1 E5:1 F5:4
sx -n -r $rate -c 1 "$tmp/hit.wav" synth 0.12 brownnoise lowpass 300 fade q 0.002 0.12 0.1 gain -n -4
sx -n -r $rate -c 1 "$tmp/gap.wav" trim 0 "$(awk 'BEGIN { printf "%.4f", 60 / 140 - 0.12 }')"
drum=()
for _ in $(seq 32); do drum+=("$tmp/hit.wav" "$tmp/gap.wav"); done
sx "${drum[@]}" "$tmp/d.wav"
voice 140 triangle "$tmp/b.wav" F2:2 C3:2 F2:2 C3:2 A#2:2 F2:2 C3:2 C3:2 F2:2 C3:2 F2:2 C3:2 A#2:2 C3:2 F2:4
mixdown "$story/bgm/festival.ogg" "$tmp/m.wav" "$tmp/d.wav" "$tmp/b.wav"

# The endings: a slow, full tune in C major.
voice 72 sine "$tmp/m.wav" E5:2 D5:1 C5:1 G4:2 A4:1 B4:1 C5:2 D5:1 E5:1 D5:4 \
    E5:2 F5:1 G5:1 A5:2 G5:1 E5:1 F5:2 D5:1 B4:1 C5:4
progression "$tmp/p.wav" C4,E4,G4 A3,C4,E4 F3,A3,C4 G3,B3,D4 C4,E4,G4 F3,A3,C4 G3,B3,D4 C4,E4,G4
sx "$tmp/p.wav" "$tmp/p2.wav" tempo 0.6
mixdown "$story/bgm/ending.ogg" "$tmp/m.wav" "$tmp/p2.wav"

# ---------------------------------------------------------------------------------------------
# Ambience loops, 12 s.
sx -n -r $rate -c 1 "$tmp/a.wav" synth 12 pinknoise lowpass 900 tremolo 0.15 40 gain -n -20
sx -n -r $rate -c 1 "$tmp/bird.wav" synth 0.18 sine 2600-3400 fade q 0.02 0.18 0.08 gain -n -16
sx -n -r $rate -c 1 "$tmp/s.wav" trim 0 3.1
sx "$tmp/s.wav" "$tmp/bird.wav" "$tmp/bird.wav" "$tmp/s.wav" "$tmp/s.wav" "$tmp/bird.wav" "$tmp/s.wav" "$tmp/b.wav" trim 0 12
sx -m "$tmp/a.wav" "$tmp/b.wav" "$tmp/f.wav"
ogg "$tmp/f.wav" "$story/amb/forest.ogg"

sx -n -r $rate -c 1 "$tmp/a.wav" synth 12 sine 4200 tremolo 28 90 tremolo 0.4 60 gain -n -26
sx -n -r $rate -c 1 "$tmp/b.wav" synth 12 brownnoise lowpass 400 gain -n -28
sx -m "$tmp/a.wav" "$tmp/b.wav" "$tmp/n.wav"
ogg "$tmp/n.wav" "$story/amb/night.ogg"

sx -n -r $rate -c 1 "$tmp/w.wav" synth 12 brownnoise bandpass 500 300h tremolo 0.12 70 gain -n -16
ogg "$tmp/w.wav" "$story/amb/wind.ogg"

sx -n -r $rate -c 1 "$tmp/l.wav" synth 12 pinknoise highpass 300 lowpass 2400 tremolo 0.5 50 gain -n -24
ogg "$tmp/l.wav" "$story/amb/lake.ogg"

# ---------------------------------------------------------------------------------------------
# Cues.
sx -n -r $rate -c 1 "$tmp/x.wav" synth 2.5 sine 880 sine 1320 sine 2200 fade q 0.005 2.5 2.3 gain -n -4
ogg "$tmp/x.wav" "$story/se/bell.ogg"
sx -n -r $rate -c 1 "$tmp/step.wav" synth 0.08 brownnoise lowpass 500 fade q 0.005 0.08 0.06 gain -n -6
sx -n -r $rate -c 1 "$tmp/gap.wav" trim 0 0.32
sx "$tmp/step.wav" "$tmp/gap.wav" "$tmp/step.wav" "$tmp/gap.wav" "$tmp/step.wav" "$tmp/gap.wav" "$tmp/step.wav" "$tmp/x.wav"
ogg "$tmp/x.wav" "$story/se/footsteps.ogg"
sx -n -r $rate -c 1 "$tmp/x.wav" synth 0.35 sine 300-900 fade q 0.01 0.35 0.2 gain -n -6
ogg "$tmp/x.wav" "$story/se/jump.ogg"
sx -n -r $rate -c 1 "$tmp/x.wav" synth 0.6 brownnoise lowpass 250 synth 0.6 sine mix 90-60 fade q 0.01 0.6 0.4 gain -n -4
ogg "$tmp/x.wav" "$story/se/door.ogg"
voice 300 sine "$tmp/x.wav" C6:1 E6:1 G6:1 C7:3
sx "$tmp/x.wav" "$tmp/y.wav" reverb 50 gain -n -6
ogg "$tmp/y.wav" "$story/se/chime.ogg"
sx -n -r $rate -c 1 "$tmp/beat.wav" synth 0.12 sine 55 fade q 0.005 0.12 0.1 gain -n -3
sx -n -r $rate -c 1 "$tmp/g1.wav" trim 0 0.14
sx -n -r $rate -c 1 "$tmp/g2.wav" trim 0 0.55
sx "$tmp/beat.wav" "$tmp/g1.wav" "$tmp/beat.wav" "$tmp/g2.wav" "$tmp/beat.wav" "$tmp/g1.wav" "$tmp/beat.wav" "$tmp/g2.wav" "$tmp/x.wav"
ogg "$tmp/x.wav" "$story/se/heartbeat.ogg"
sx -n -r $rate -c 1 "$tmp/x.wav" synth 0.9 pinknoise highpass 1500 fade q 0.05 0.9 0.6 gain -n -12
ogg "$tmp/x.wav" "$story/se/rustle.ogg"
sx -n -r $rate -c 1 "$tmp/x.wav" synth 1.6 sine 200-120 synth 1.6 brownnoise mix fade q 0.05 1.6 1.2 gain -n -6
ogg "$tmp/x.wav" "$story/se/howl.ogg"
sx -n -r $rate -c 1 "$tmp/x.wav" synth 1.2 sine 440-660 tremolo 6 80 fade q 0.1 1.2 0.8 gain -n -8
ogg "$tmp/x.wav" "$story/se/transform.ogg"

# The prologue ships inside the game with its own copies.
for file in bgm/prologue.ogg bgm/night.ogg bgm/house.ogg bgm/village.ogg amb/forest.ogg amb/night.ogg \
        se/bell.ogg se/footsteps.ogg se/jump.ogg; do
    cp "$story/$file" "$prologue/$file"
done
echo "make-story-sounds: wrote $(find "$story" "$prologue" -name '*.ogg' | wc -l) sounds"
