#!/usr/bin/env bash
# Draws the photo mode's interface pictures into content/pictures/Photo with ImageMagick: the
# logo put on every photo, the shutter button, the padlock of locked picker icons and the
# picker's page dots. They ship inside the game (not in a bundle).
#
# The pictures are committed, so the build never needs ImageMagick; run this again only to
# change them. Output is reproducible.
#
#   scripts/make-photo-pictures.sh [output folder]     (default: content/pictures/Photo)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$root/content/pictures/Photo"}
. "$root/scripts/picture-tools.sh"
mkdir -p "$out"

rose='#e07a8a' ink='#3a2450'

# ---- The logo: the game's name in white with a soft shadow (360x120) ----
"$convert" -size 360x120 xc:none -font "$font_bold" -pointsize 64 -gravity center \
    \( -size 360x120 xc:none -font "$font_bold" -pointsize 64 -gravity center -fill black \
       -annotate +3+4 "トビルネ" -blur 0x4 -channel A -evaluate multiply 0.55 +channel \) \
    -composite -fill white -annotate +0+0 "トビルネ" \
    -fill "$rose" -draw "circle 318,30 318,22" "${png_out[@]}" "$out/Photo_Logo.png"

# ---- The shutter: a white disc in a white ring (180x180) ----
"$convert" -size 180x180 xc:none -fill none -stroke white -strokewidth 10 \
    -draw "circle 90,90 90,10" -stroke none -fill 'rgba(255,255,255,0.92)' \
    -draw "circle 90,90 90,24" -fill "$rose" -draw "circle 90,90 90,80" \
    "${png_out[@]}" "$out/Photo_Shutter.png"

# ---- The padlock of a locked icon (96x96) ----
"$convert" -size 96x96 xc:none -fill none -stroke white -strokewidth 9 \
    -draw "roundrectangle 30,14 66,58 16,16" -stroke none -fill white \
    -draw "roundrectangle 18,42 78,88 10,10" -fill "$ink" -draw "circle 48,62 48,55" \
    -draw "rectangle 45,62 51,76" "${png_out[@]}" "$out/Photo_Lock.png"
