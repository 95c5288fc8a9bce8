#!/usr/bin/env bash
# Draws the hub's interface pictures into content/pictures/Hub with ImageMagick: the progress
# hearts, the route badges, the form-switch buttons, the favourability arrow, the story button's
# sparkle, the footer icons, the empty-page icons, the backdrop of the other pages and the three
# tutorial cards. They ship inside the game (not in a bundle): the hub's scene reads them as it
# is built.
#
# The pictures are committed, so the build never needs ImageMagick; run this again only to
# change them. Output is reproducible: no time stamps or other metadata go into the files.
#
#   scripts/make-hub-pictures.sh [output folder]     (default: content/pictures/Hub)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$root/content/pictures/Hub"}
. "$root/scripts/picture-tools.sh"
mkdir -p "$out"

jpg_out=(-strip -sampling-factor 4:2:0 -quality 86 -interlace none)

ink='#3a2450' rose='#e07a8a' amber='#f2b53d' cream='#fff8ee' lavender='#d9c9f0'

# A heart centred in a 96x96 box, as a draw path.
heart='path "M 48,84 C 20,64 6,48 6,30 C 6,16 17,8 28,8 C 37,8 44,13 48,21 C 52,13 59,8 68,8 C 79,8 90,16 90,30 C 90,48 76,64 48,84 Z"'

# ---- Progress: empty, half and full hearts (96x96) ----
"$convert" -size 96x96 xc:none -fill 'rgba(255,255,255,0.35)' -stroke white -strokewidth 5 \
    -draw "$heart" "${png_out[@]}" "$out/Progress_Empty.png"
"$convert" -size 96x96 xc:none \
    \( -size 96x96 xc:none -fill "$rose" -draw "$heart" \( -size 48x96 xc:white -size 48x96 xc:black +append \) \
       -alpha off -compose copy_opacity -composite \) \
    \( -size 96x96 xc:none -fill 'rgba(255,255,255,0.35)' -draw "$heart" \) -compose dst-over -composite \
    -fill none -stroke white -strokewidth 5 -draw "$heart" "${png_out[@]}" "$out/Progress_Half.png"
"$convert" -size 96x96 xc:none -fill "$rose" -stroke white -strokewidth 5 -draw "$heart" \
    -stroke none -fill 'rgba(255,255,255,0.55)' -draw "ellipse 30,28 9,6 0,360" \
    "${png_out[@]}" "$out/Progress_Full.png"

# ---- Route badges: the character's colour and the first letter of the kind (160x160) ----
badge() {
    local name=$1 colour=$2 deep=$3 glyph=$4
    "$convert" -size 160x160 xc:none -fill "$deep" -draw "circle 80,84 80,6" \
        -fill "$colour" -draw "circle 80,78 80,4" \
        -fill 'rgba(255,255,255,0.18)' -draw "ellipse 80,40 54,22 0,360" \
        -font "$font_serif" -pointsize 78 -fill white -gravity center -annotate +0+0 "$glyph" \
        "${png_out[@]}" "$out/Route_$name.png"
}
badge Diruvo '#b5452a' '#4a0d10' '狼'
badge Rudizu '#3f7d4e' '#10311f' '鹿'
badge Zaz '#4f49c9' '#14124a' '猫'

# ---- Form switch: the form shown now, with a turning arrow around it (160x160) ----
switch_button() {
    local form=$1 colour=$2 glyph=$3
    "$convert" -size 160x160 xc:none -fill white -draw "circle 80,80 80,4" \
        -fill "$colour" -draw "circle 80,80 80,16" \
        -fill none -stroke white -strokewidth 7 -draw "arc 28,28 132,132 200,520" -stroke none \
        -fill white -draw "polygon 126,44 142,74 110,70" \
        -font "$font_bold" -pointsize 60 -fill white -gravity center -annotate +0+2 "$glyph" \
        "${png_out[@]}" "$out/Change_$form.png"
}
switch_button Beast '#b5452a' '獣'
switch_button Human '#4f7cc2' '人'

# ---- Favourability arrow (48x48) and the story button's sparkle (64x64) ----
"$convert" -size 48x48 xc:none -fill "$amber" -stroke white -strokewidth 4 \
    -draw "polygon 24,44 6,12 42,12" "${png_out[@]}" "$out/Favor_Arrow.png"
"$convert" -size 64x64 xc:none -fill white \
    -draw "polygon 32,2 38,26 62,32 38,38 32,62 26,38 2,32 26,26" -blur 0x1 \
    "${png_out[@]}" "$out/Sparkle.png"

# ---- Footer icons, white on clear (96x96) ----
icon() { "$convert" -size 96x96 xc:none -fill none -stroke white -strokewidth 7 "$@"; }
icon -draw "polyline 14,48 48,16 82,48" -draw "polyline 24,40 24,82 72,82 72,40" \
    -fill white -stroke none -draw "roundrectangle 40,58 56,82 4,4" "${png_out[@]}" "$out/Footer_MyPage.png"
icon -draw "roundrectangle 12,20 84,76 8,8" -draw "polyline 18,70 40,46 56,60 66,52 80,66" \
    -fill white -stroke none -draw "circle 66,36 66,28" "${png_out[@]}" "$out/Footer_Album.png"
icon -draw "circle 48,32 48,14" -draw "arc 16,56 80,118 180,360" "${png_out[@]}" "$out/Footer_CharacterSelect.png"
icon -draw "polyline 24,12 72,12 48,48 72,84 24,84 48,48 24,12" \
    -fill white -stroke none -draw "polygon 34,78 62,78 48,62" "${png_out[@]}" "$out/Footer_Item.png"
icon -draw "roundrectangle 16,34 80,84 8,8" -draw "arc 32,14 64,54 180,360" "${png_out[@]}" "$out/Footer_Shop.png"
icon -draw "circle 48,48 48,30" -strokewidth 12 \
    -draw "line 48,8 48,20" -draw "line 48,76 48,88" -draw "line 8,48 20,48" -draw "line 76,48 88,48" \
    -draw "line 20,20 28,28" -draw "line 68,68 76,76" -draw "line 76,20 68,28" -draw "line 20,76 28,68" \
    "${png_out[@]}" "$out/Footer_Option.png"

# ---- Empty-page icons: a soft disc with a line drawing (200x200) ----
empty_icon() {
    local file=$1; shift
    "$convert" -size 200x200 xc:none -fill '#f6d7a7' -draw "circle 100,100 100,4" \
        -fill none -stroke "$ink" -strokewidth 8 "$@" "${png_out[@]}" "$out/$file"
}
empty_icon Empty_Album.png -draw "roundrectangle 46,54 154,146 10,10" \
    -draw "polyline 54,138 90,98 112,118 126,106 148,128" -fill "$ink" -stroke none -draw "circle 128,80 128,70"
empty_icon Empty_Item.png -draw "polyline 66,44 134,44 100,100 134,156 66,156 100,100 66,44" \
    -fill "$ink" -stroke none -draw "polygon 80,148 120,148 100,124"
empty_icon Empty_Shop.png -draw "roundrectangle 50,78 150,156 10,10" -draw "arc 72,44 128,112 180,360" \
    -fill "$ink" -stroke none -draw "circle 100,118 100,108"

# ---- The other pages' backdrop: a dusk gradient with soft lights (1280x720 JPEG: the size of
# the game's window, so the common case draws it unscaled) ----
"$convert" -size 1280x720 gradient:'#4b3b78'-'#8d6fae' \
    -fill 'rgba(255,255,255,0.06)' -draw "circle 173,147 173,27" -draw "circle 1093,200 1093,40" \
    -draw "circle 653,600 653,427" -draw "circle 1000,653 1000,573" \
    -fill 'rgba(255,240,210,0.10)' -draw "circle 280,507 280,467" -draw "circle 800,107 800,80" \
    "${jpg_out[@]}" "$out/OtherBg.jpg"

# ---- Tutorial cards (1280x760): a title, three lines and a small picture ----
card() {
    local file=$1 title=$2 line1=$3 line2=$4 line3=$5 badge_colour=$6 badge_glyph=$7
    "$convert" -size 1280x760 xc:none -fill "$cream" -draw "roundrectangle 0,0 1279,759 48,48" \
        -fill "$lavender" -draw "roundrectangle 0,0 1279,150 48,48" -draw "rectangle 0,100 1279,150" \
        -font "$font_bold" -pointsize 58 -fill "$ink" -gravity north -annotate +0+42 "$title" \
        -fill "$badge_colour" -draw "circle 1170,76 1170,22" \
        -font "$font_serif" -pointsize 60 -fill white -gravity northwest -annotate +1140+36 "$badge_glyph" \
        -font "$font_regular" -pointsize 40 -fill "$ink" \
        -fill "$rose" -draw "circle 110,272 110,258" -fill "$ink" -annotate +150+240 "$line1" \
        -fill "$rose" -draw "circle 110,402 110,388" -fill "$ink" -annotate +150+370 "$line2" \
        -fill "$rose" -draw "circle 110,532 110,518" -fill "$ink" -annotate +150+500 "$line3" \
        -font "$font_regular" -pointsize 30 -fill '#6b5a7e' -gravity south -annotate +0+44 "── トビルネ ──" \
        "${png_out[@]}" "$out/$file"
}
card Tutorial_MyPage.png "マイページへようこそ" \
    "「ストーリーを読む」で、次のお話へ進めます。" \
    "お話を読み終えると、次のお話まで12時間の待ち時間。" \
    "はじめての記念に、アイテムをプレゼントします。" "$amber" "扉"
card Tutorial_AfterStoryTicketNotice.png "もうひとつの結末" \
    "エンディングは「獣」と「人」のふたつ。" \
    "こころの天秤の傾きで、たどり着く結末が変わります。" \
    "もう一方の結末も見届けてみましょう。" "$rose" "結"
card Tutorial_AfterStoryTicketBuy.png "アフターストーリー解放" \
    "ふたつの結末を見届けました。" \
    "アフターストーリーチケットはショップで手に入ります。" \
    "チケットを使うと、ふたりのその後の物語が読めます。" '#4f7cc2' "続"
echo "make-hub-pictures: pictures written to $out"
