#!/usr/bin/env bash
# Synthesises the game's own sounds with SoX into content/sound: the title and my-page music
# (short loops, Ogg Vorbis, mono, 22.05 kHz) and the button click and name-decided effects.
#
# The sounds are committed, so the build never needs SoX; run this again only to change them.
#
#   scripts/make-game-sounds.sh [content folder]     (default: content)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
content=${1:-"$root/content"}
. "$root/scripts/sound-synth.sh"

out="$content/sound"
mkdir -p "$out"/{bgm,se}


# Title: a gentle, hopeful tune in F major over slow pads, 21 s.
voice 90 pluck "$tmp/m.wav" A5:1 C6:1 A5:1 F5:1 G5:2 E5:2 F5:1 A5:1 G5:1 D5:1 C5:4 \
    A5:1 C6:1 D6:1 C6:1 A#5:2 G5:2 A5:1 G5:1 E5:1 G5:1 F5:4
progression "$tmp/p.wav" F3,A3,C4 D3,F3,A3 A#2,D3,F3 C3,E3,G3 F3,A3,C4 D3,F3,A3 A#2,D3,F3 F3,A3,C4
sx "$tmp/p.wav" "$tmp/p2.wav" tempo 0.75
mixdown "$out/bgm/title.ogg" "$tmp/m.wav" "$tmp/p2.wav"

# My page: a light, cheerful tune in G major with a soft bass, 16 s.
voice 120 sine "$tmp/m.wav" D5:1 G5:1 B5:1 A5:1 G5:2 D5:2 E5:1 G5:1 F#5:1 E5:1 D5:4 \
    D5:1 G5:1 B5:1 D6:1 C6:2 A5:2 B5:1 A5:1 F#5:1 A5:1 G5:4
voice 120 triangle "$tmp/b.wav" G2:2 D3:2 E2:2 B2:2 C3:2 G2:2 D3:2 A2:2 G2:2 D3:2 E2:2 B2:2 C3:2 D3:2 G2:4
progression "$tmp/p.wav" G3,B3,D4 E3,G3,B3 C3,E3,G3 D3,F#3,A3 G3,B3,D4 E3,G3,B3 C3,E3,G3 G3,B3,D4
mixdown "$out/bgm/hub.ogg" "$tmp/m.wav" "$tmp/b.wav" "$tmp/p.wav"

# Click: a short soft wooden tick.
sx -n -r $rate -c 1 "$tmp/c.wav" synth 0.06 sine 1320 fade q 0.002 0.06 0.05 gain -n -8
ogg "$tmp/c.wav" "$out/se/click.ogg"

# Name decided: a bright rising two-note chime.
sx -n -r $rate -c 1 "$tmp/n1.wav" synth 0.12 pluck E6 fade q 0.003 0.12 0.08
sx -n -r $rate -c 1 "$tmp/n2.wav" synth 0.35 pluck B6 fade q 0.003 0.35 0.3
sx "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/nd.wav" reverb 30 gain -n -6
ogg "$tmp/nd.wav" "$out/se/name_decide.ogg"

# Shutter: a camera's two-part click, a sharp high snap and a softer lower return 70 ms later.
sx -n -r $rate -c 1 "$tmp/s1.wav" synth 0.03 whitenoise highpass 2500 fade q 0.001 0.03 0.025 gain -n -4
sx -n -r $rate -c 1 "$tmp/s2.wav" synth 0.05 whitenoise bandpass 1800 900 fade q 0.002 0.05 0.04 gain -n -9
sx -n -r $rate -c 1 "$tmp/gap.wav" trim 0 0.04
sx "$tmp/s1.wav" "$tmp/gap.wav" "$tmp/s2.wav" "$tmp/sh.wav" reverb 10 gain -n -3
ogg "$tmp/sh.wav" "$out/se/shutter.ogg"
