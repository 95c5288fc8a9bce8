#!/usr/bin/env bash
# Draws the story's speaker name plates (shown beside the message window while someone speaks)
# with ImageMagick: into content/pictures/StoryNamePlate for the in-game bundles, and a copy
# beside the prologue, which ships inside the game and plays before any download. Committed
# like the other pictures; run again only to change them. Reproducible: no time stamps.
#
#   scripts/make-story-pictures.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/content/pictures/StoryNamePlate
prologue=$root/content/scenario/prologue/assets/Tobirune/Texture/Character/NamePlate
convert=${CONVERT:-convert}
font_bold=${FONT_BOLD:-/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc}
command -v "$convert" >/dev/null || { echo "make-story-pictures: ImageMagick is missing" >&2; exit 1; }
mkdir -p "$out" "$prologue"
png_out=(-strip -depth 8 -define png:exclude-chunks=date,time -define png:compression-level=9)

# file, shown name, band colour, edge colour
plates=(
    "diruvo|ディルヴォ|#9b2226|#ee9b00"
    "rudizu|ルディズ|#2d6a4f|#b7e4c7"
    "zaz|ザズ|#3a0ca3|#c8b6ff"
    "didoda|ディドダ|#6b4f2a|#e9c46a"
    "heroine|あなた|#b5838d|#ffe5d9"
    "qu|？？？|#444444|#bbbbbb"
)
for plate in "${plates[@]}"; do
    IFS='|' read -r file name band edge <<< "$plate"
    "$convert" -size 420x96 xc:none \
        -fill "$band" -draw "roundrectangle 0,0 419,95 30,30" \
        -fill none -stroke "$edge" -strokewidth 4 -draw "roundrectangle 8,8 411,87 24,24" \
        -stroke none -gravity Center -font "$font_bold" -pointsize 44 -fill white \
        -annotate +0-2 "$name" "${png_out[@]}" "$out/nameplate_${file}.png"
    cp "$out/nameplate_${file}.png" "$prologue/"
done
