#!/usr/bin/env bash
# Draws the sample out-game pictures into content/pictures with ImageMagick: character
# pictures (three characters, Beast and Human form, for the my page, the profile and the photo
# mode), character icons, profile backgrounds, name plates, my-page backgrounds, item and shop
# icons, and the title picture of the boot screen. The stills are the story's
# (scripts/make-story-art.sh).
#
# The pictures are committed, so the build never needs ImageMagick; run this again only to
# change them. Output is reproducible: no time stamps or other metadata go into the files.
#
#   scripts/make-pictures.sh [output folder]     (default: content/pictures)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$root/content/pictures"}
. "$root/scripts/picture-tools.sh"

mkdir -p "$out"/{Chara,Icon,Stamp,Bg,NamePlate,Boot}

jpg_out=(-strip -sampling-factor 4:2:0 -quality 84 -interlace none)

# Palettes and the standing figure.
source "$root/scripts/figure.sh"

# Makes room at the foot of a figure picture and writes the name and form on a small plate.
label_figure() {
    local name=$1 form=$2 file=$3
    palette "$name"
    "$convert" "$file" -resize 88% -background none -gravity North -extent 800x1200 \
        -fill "rgba(0,0,0,0.35)" -draw "roundrectangle 190,1066 610,1186 36,36" \
        -fill "$deep" -draw "roundrectangle 200,1060 600,1176 32,32" \
        -fill none -stroke "$light" -strokewidth 4 -draw "roundrectangle 212,1072 588,1164 24,24" \
        -stroke none -gravity South -font "$font_bold" -pointsize 56 -fill white \
        -annotate +0+72 "$name" \
        -font "$font_regular" -pointsize 26 -fill "$light" -annotate +0+36 "$kana · $form" \
        "$file"
}

characters=(Diruvo Rudizu Zaz)
forms=(Beast Human)

# A figure's head on a round badge, 256x256: $1 figure picture, $2 character, $3 output.
head_badge() {
    palette "$2"
    "$convert" -size 256x256 radial-gradient:"$light"-"$main" \
        \( "$1" -crop 420x420+190+20 +repage -resize 232x232 \) \
        -gravity South -compose Over -composite \
        \( -size 256x256 xc:black -fill white -draw "circle 128,128 128,4" \) \
        -alpha off -compose CopyOpacity -composite \
        -fill none -stroke "$deep" -strokewidth 8 -draw "circle 128,128 128,8" \
        "${png_out[@]}" "$3"
}

for name in "${characters[@]}"; do
    for form in "${forms[@]}"; do
        # My page: full figure with name, 800x1200.
        figure "$name" "$form" stand "$tmp/mypage.png"
        cp "$tmp/mypage.png" "$tmp/plain.png"
        label_figure "$name" "$form" "$tmp/mypage.png"
        "$convert" "$tmp/mypage.png" "${png_out[@]}" "$out/Chara/${name}_${form}_MyPage_01.png"

        # Profile: upper body, hand on the chest, 600x800.
        figure "$name" "$form" chest "$tmp/profile.png"
        "$convert" "$tmp/profile.png" -crop 800x1066+0+0 +repage -resize 600x800 \
            "${png_out[@]}" "$out/Chara/${name}_${form}_Profile_01.png"

        # Photo mode: full figures without text (they are laid over the camera picture),
        # waving (01) and with a hand on the chest (02).
        figure "$name" "$form" wave "$tmp/photo.png"
        "$convert" "$tmp/photo.png" "${png_out[@]}" "$out/Chara/${name}_${form}_PhotoShoot_01.png"
        "$convert" "$tmp/profile.png" "${png_out[@]}" "$out/Chara/${name}_${form}_PhotoShoot_02.png"

        # Icon for the photo mode's picture picker and the character's stamp.
        head_badge "$tmp/plain.png" "$name" "$out/Icon/Icon_Chara_${name}_${form}.png"
        cp "$out/Icon/Icon_Chara_${name}_${form}.png" "$out/Stamp/Stamp_${name}_${form}.png"
    done
    # The smile stamp: the human face laughing on a sunny badge.
    figure "$name" Human stand "$tmp/smile.png" smile
    head_badge "$tmp/smile.png" "$name" "$tmp/smile-badge.png"
    "$convert" "$tmp/smile-badge.png" \
        -fill '#ffd43b' -stroke '#e67700' -strokewidth 3 \
        -draw "polygon 214,14 222,36 246,40 226,52 232,76 214,62 196,76 202,52 182,40 206,36" \
        "${png_out[@]}" "$out/Stamp/Stamp_${name}_Smile.png"
done

# ---------------------------------------------------------------------------------------------
# Name plates, 640x128: the name on a band of the character's colours.
for name in "${characters[@]}"; do
    palette "$name"
    "$convert" -size 640x128 xc:none \
        \( -size 624x112 gradient:"$main"-"$deep" -rotate -90 -resize 624x112! \) \
        -gravity Center -compose Over -composite \
        \( -size 640x128 xc:black -fill white -draw "roundrectangle 8,8 631,119 40,40" \) \
        -alpha off -compose CopyOpacity -composite -compose Over \
        -fill none -stroke "$light" -strokewidth 4 -draw "roundrectangle 16,16 623,111 32,32" \
        -fill "$light" -stroke none -draw "circle 64,64 64,40" \
        -fill "$deep" -draw "circle 64,64 64,52" \
        -gravity West -font "$font_bold" -pointsize 56 -fill white -annotate +112-6 "$name" \
        -gravity East -font "$font_regular" -pointsize 28 -fill "$light" -annotate +44+0 "$kana" \
        "${png_out[@]}" "$out/NamePlate/NamePlate_${name}.png"
done

# ---------------------------------------------------------------------------------------------
# Landscapes, 1920x1080: $1 time of day (Noon|Evening|Night), $2 output.
landscape() {
    local time=$1 file=$2
    local skytop skybottom far mid near tree house window x y x2 y2 sky_extra=()
    case $time in
        Noon)
            skytop='#4fa8e8' skybottom='#dff3ff' far='#9cc3d8' mid='#86c17a' near='#5c9f55'
            tree='#2f7a40' house='#f4e3c8' window='#7fb2d9'
            sky_extra=(-fill 'rgba(255,248,200,0.35)' -draw "circle 1500,220 1500,60"
                -fill '#fff6c4' -draw "circle 1500,220 1500,120")
            ;;
        Evening)
            skytop='#3a1d5d' skybottom='#ffa36c' far='#8a4f7d' mid='#6a3d5c' near='#4a2a44'
            tree='#2e1a30' house='#c98a6a' window='#ffd27a'
            sky_extra=(-fill 'rgba(255,200,120,0.35)' -draw "circle 1380,700 1380,470"
                -fill '#ffb36b' -draw "circle 1380,700 1380,560")
            ;;
        Night)
            skytop='#050a22' skybottom='#27336e' far='#1f2a58' mid='#172045' near='#0f1633'
            tree='#0a0f25' house='#2d3560' window='#ffd36b'
            # Stars at fixed pseudo-random places, the same on every run.
            sky_extra=(-fill 'rgba(255,250,220,0.9)')
            while read -r x y x2 y2; do
                sky_extra+=(-draw "circle $x,$y $x2,$y2")
            done < <(awk 'BEGIN { srand(7); for (i = 0; i < 160; i++) {
                x = int(rand() * 1920); y = int(rand() * 640); r = (rand() < 0.15) ? 3 : 1.5;
                printf "%d %d %d %.1f\n", x, y, x, y + r } }')
            sky_extra+=(-fill 'rgba(245,243,206,0.06)' -draw "circle 1450,220 1450,60"
                -fill 'rgba(245,243,206,0.08)' -draw "circle 1450,220 1450,100"
                -fill '#f5f3ce' -draw "path 'M 1449,140 A 80,80 0 1,0 1518,262 A 70,70 0 0,1 1449,140 Z'")
            ;;
    esac
    local draw=("${sky_extra[@]}")
    # Clouds in the day and the evening.
    if [ "$time" != Night ]; then
        local cloud='rgba(255,255,255,0.85)'
        [ "$time" = Evening ] && cloud='rgba(255,190,200,0.55)'
        draw+=(-fill "$cloud" -draw "ellipse 360,200 150,46 0,360" -draw "ellipse 440,170 100,60 0,360"
            -draw "ellipse 300,180 80,40 0,360" -draw "ellipse 1050,300 180,40 0,360"
            -draw "ellipse 1120,276 90,46 0,360" -draw "ellipse 1720,140 110,30 0,360")
    fi
    # Far mountains, hills, a cottage with a tall door, trees.
    draw+=(-fill "$far" -draw "polygon 0,720 180,520 330,640 520,430 720,610 900,500 1100,660 1320,470 1520,620 1700,520 1920,650 1920,1080 0,1080")
    draw+=(-fill "$mid" -draw "ellipse 520,1080 900,330 0,360" -draw "ellipse 1620,1120 820,360 0,360")
    draw+=(-fill "$house" -draw "rectangle 1240,660 1460,820" -fill "$tree" -draw "polygon 1220,670 1350,560 1480,670")
    draw+=(-fill "$window" -draw "rectangle 1280,700 1320,740" -draw "rectangle 1400,700 1440,740")
    draw+=(-fill "$tree" -draw "roundrectangle 1330,720 1370,820 16,16")
    draw+=(-fill "$near" -draw "ellipse 960,1200 1200,300 0,360")
    local x
    for x in 140 260 1700 1830; do
        draw+=(-fill "$tree" -draw "rectangle $((x - 10)),760 $((x + 10)),860" -draw "circle $x,720 $x,650" -draw "circle $((x - 40)),760 $((x - 40)),710" -draw "circle $((x + 40)),760 $((x + 40)),710")
    done
    "$convert" -size 1920x1080 gradient:"$skytop"-"$skybottom" "${draw[@]}" "$file"
}

for time in Noon Evening Night; do
    landscape "$time" "$tmp/bg.png"
    "$convert" "$tmp/bg.png" "${jpg_out[@]}" "$out/Bg/MyPageBg-${time}.jpg"
done

# ---------------------------------------------------------------------------------------------
# Profile backgrounds, 1920x1080: the character's colours, soft light circles, the name large
# and faint.
for name in "${characters[@]}"; do
    palette "$name"
    bokeh=()
    while read -r x y r; do
        bokeh+=(-draw "circle $x,$y $x,$((y + r))")
    done < <(awk -v seed="$(printf %s "$name" | cksum | cut -d' ' -f1)" 'BEGIN { srand(seed % 100000); for (i = 0; i < 26; i++) {
        printf "%d %d %d\n", int(rand() * 1920), int(rand() * 1080), 30 + int(rand() * 110) } }')
    "$convert" -size 1920x1080 radial-gradient:"$light"-"$deep" \
        \( -size 1920x1080 xc:"$main" \) -compose Multiply -composite -compose Over \
        -fill 'rgba(255,255,255,0.10)' "${bokeh[@]}" \
        -fill 'rgba(255,255,255,0.08)' -draw "polygon 0,760 1920,380 1920,520 0,900" \
        -gravity East -font "$font_bold" -pointsize 300 -fill 'rgba(255,255,255,0.10)' \
        -annotate +80+0 "$name" \
        -gravity SouthEast -font "$font_regular" -pointsize 90 -fill 'rgba(255,255,255,0.16)' \
        -annotate +110+120 "$kana" \
        "${jpg_out[@]}" "$out/Bg/ProfileBg_${name}.jpg"
done

# ---------------------------------------------------------------------------------------------
# Item and shop icons, 256x256 with transparency.
heart='path "M 128,222 C 28,150 20,70 78,52 C 108,42 122,62 128,78 C 134,62 148,42 178,52 C 236,70 228,150 128,222 Z"'
icon() {  # $1 output, then draw arguments; gives every icon the same soft drop shadow
    local file=$1
    shift
    "$convert" -size 256x256 xc:none "$@" \
        \( +clone -background 'rgba(0,0,0,0.45)' -shadow 60x4+0+6 \) +swap \
        -background none -layers merge +repage -gravity Center -extent 256x256 \
        "${png_out[@]}" "$file"
}

# Favourability, Beast side: an amber heart with a paw print.
icon "$out/Icon/Icon_Item_FavorabilityBeast.png" \
    -fill '#d9480f' -stroke '#6b1d05' -strokewidth 8 -draw "$heart" -stroke none \
    -fill '#ffd8a8' -draw "ellipse 128,150 30,24 0,360" -draw "ellipse 92,116 12,15 0,360" \
    -draw "ellipse 114,98 12,15 0,360" -draw "ellipse 142,98 12,15 0,360" -draw "ellipse 164,116 12,15 0,360"
# Favourability, Human side: a rose heart with a sparkle.
icon "$out/Icon/Icon_Item_FavorabilityHuman.png" \
    -fill '#e64980' -stroke '#7a1036' -strokewidth 8 -draw "$heart" -stroke none \
    -fill 'rgba(255,255,255,0.55)' -draw "ellipse 88,92 18,26 -30,330" \
    -fill white -draw "polygon 186,40 194,62 216,70 194,78 186,100 178,78 156,70 178,62"
# Time: an hourglass.
icon "$out/Icon/Icon_Item_Time.png" \
    -fill '#8d5a2b' -draw "roundrectangle 58,24 198,46 10,10" -draw "roundrectangle 58,210 198,232 10,10" \
    -fill 'rgba(200,235,255,0.85)' -stroke '#1c4e80' -strokewidth 6 \
    -draw "polygon 76,46 180,46 136,128 180,210 76,210 120,128" -stroke none \
    -fill '#f2c94c' -draw "polygon 96,70 160,70 128,118" -draw "polygon 128,150 170,206 86,206"
# Three hours: the hourglass with a "x3" badge.
"$convert" "$out/Icon/Icon_Item_Time.png" \
    -fill '#e03131' -stroke white -strokewidth 6 -draw "circle 196,196 196,146" -stroke none \
    -gravity Center -font "$font_bold" -pointsize 50 -fill white -annotate +68+64 "×3" \
    "${png_out[@]}" "$out/Icon/Icon_Item_Time3.png"
# Common stamps: a heart, and the heroine (long hair, a ribbon, no name: the player names her).
icon "$out/Stamp/Stamp_Common_Heart.png" \
    -fill '#ff8fab' -draw "circle 128,128 128,8" \
    -fill '#e64980' -stroke white -strokewidth 8 -draw "$heart" -stroke none \
    -fill 'rgba(255,255,255,0.55)' -draw "ellipse 88,92 18,26 -30,330"
icon "$out/Stamp/Stamp_Common_Heroine.png" \
    -fill '#ffe3ec' -draw "circle 128,128 128,8" \
    -fill '#6b3e2e' -draw "ellipse 128,118 92,96 0,360" -draw "rectangle 36,118 220,220" \
    -fill '#f3d5bd' -draw "ellipse 128,134 64,72 0,360" \
    -fill '#6b3e2e' -draw "polygon 64,120 80,66 128,52 176,66 192,120 160,92 128,104 96,92" \
    -fill '#e64980' -draw "polygon 150,58 196,34 190,82" -draw "polygon 150,58 200,76 176,100" -draw "circle 152,60 152,48" \
    -fill '#6b3e2e' -draw "ellipse 104,136 8,10 0,360" -draw "ellipse 152,136 8,10 0,360" \
    -fill 'rgba(230,120,120,0.45)' -draw "ellipse 90,164 12,7 0,360" -draw "ellipse 166,164 12,7 0,360" \
    -fill none -stroke '#c2255c' -strokewidth 4 -draw "bezier 116,178 124,186 132,186 140,178" -stroke none \
    -fill none -stroke '#c2255c' -strokewidth 8 -draw "circle 128,128 128,10"
# After-story tickets, one per character.
for name in "${characters[@]}"; do
    palette "$name"
    icon "$out/Icon/Icon_Item_Ticket_${name}.png" \
        -fill "$main" -stroke "$deep" -strokewidth 6 -draw "roundrectangle 20,64 236,192 18,18" \
        -stroke none -fill none -draw "circle 20,128 20,106" \
        -fill "$light" -draw "rectangle 168,70 172,186" \
        -fill "$light" -draw "circle 202,128 202,106" -fill "$deep" -gravity Center \
        -font "$font_bold" -pointsize 34 -annotate +74+2 "${name:0:1}" \
        -fill white -pointsize 30 -annotate -30-18 "AFTER" -pointsize 26 -annotate -30+22 "STORY"
done
# Coin and the shop's set icons.
coin=(-fill '#f08c00' -draw "circle 128,128 128,28" -fill '#ffd43b' -draw "circle 128,124 128,34"
    -fill none -stroke '#f59f00' -strokewidth 6 -draw "circle 128,124 128,56" -stroke none
    -fill '#e67700' -draw "polygon 128,72 142,108 180,110 150,134 160,170 128,150 96,170 106,134 76,110 114,108")
icon "$out/Icon/Icon_Coin.png" "${coin[@]}"
shop_set() {  # $1 output, $2 badge colour, $3 label, $4 item icon
    "$convert" -size 256x256 xc:none -fill "$2" -draw "roundrectangle 8,8 248,248 40,40" \
        -fill 'rgba(255,255,255,0.18)' -draw "roundrectangle 8,8 248,120 40,40" \
        \( "$4" -resize 190x190 \) -gravity North -geometry +0+10 -compose Over -composite \
        -fill 'rgba(0,0,0,0.45)' -draw "roundrectangle 30,190 226,240 20,20" \
        -gravity South -font "$font_bold" -pointsize 34 -fill white -annotate +0+20 "$3" \
        "${png_out[@]}" "$1"
}
shop_set "$out/Icon/Icon_Shop_TimeSet.png" '#1c7ed6' "TIME SET" "$out/Icon/Icon_Item_Time.png"
shop_set "$out/Icon/Icon_Shop_BeastSet.png" '#e8590c' "BEAST SET" "$out/Icon/Icon_Item_FavorabilityBeast.png"
shop_set "$out/Icon/Icon_Shop_HumanSet.png" '#d6336c' "HUMAN SET" "$out/Icon/Icon_Item_FavorabilityHuman.png"
shop_set "$out/Icon/Icon_Shop_TicketSet.png" '#7048e8' "TICKETS" "$out/Icon/Icon_Item_Ticket_Zaz.png"
shop_set "$out/Icon/Icon_Shop_CoinPack.png" '#f59f00' "COINS" "$out/Icon/Icon_Coin.png"
# Each character's ticket set shows that character's ticket.
for name in "${characters[@]}"; do
    shop_set "$out/Icon/Icon_Shop_TicketSet_${name}.png" '#7048e8' "TICKET" \
        "$out/Icon/Icon_Item_Ticket_${name}.png"
done
# Both charms in one set.
"$convert" -size 256x256 xc:none \
    \( "$out/Icon/Icon_Item_FavorabilityBeast.png" -resize 150x150 \) -geometry +6+40 -composite \
    \( "$out/Icon/Icon_Item_FavorabilityHuman.png" -resize 150x150 \) -geometry +100+66 -composite \
    "${png_out[@]}" "$tmp/charms.png"
shop_set "$out/Icon/Icon_Shop_CharmSet.png" '#ae3ec9' "CHARMS" "$tmp/charms.png"

# ---------------------------------------------------------------------------------------------
# The title picture of the boot screen, 1920x1080. It ships inside the game (it is shown before
# any bundle is downloaded), so it lives apart in Boot/.
figure Diruvo Beast stand "$tmp/a.png"
figure Rudizu Beast stand "$tmp/b.png"
figure Zaz Beast stand "$tmp/c.png"
silhouette() {  # a figure as a dark shape with a rim of its character's light colour
    palette "$2"
    "$convert" "$1" -resize x720 \
        \( +clone -alpha extract -morphology Dilate Disk:4 -background "$light" -alpha shape \) \
        \( -clone 0 -fill "$deep" -colorize 85 \) -delete 0 -compose Over -composite "$3"
}
silhouette "$tmp/a.png" Diruvo "$tmp/sa.png"
silhouette "$tmp/b.png" Rudizu "$tmp/sb.png"
silhouette "$tmp/c.png" Zaz "$tmp/sc.png"
"$convert" -size 1920x1080 gradient:'#0b0f2e'-'#5b3a7a' \
    -fill 'rgba(255,214,140,0.12)' -draw "ellipse 960,560 520,520 0,360" \
    -fill 'rgba(255,214,140,0.20)' -draw "ellipse 960,560 360,400 0,360" \
    -fill '#2a1f45' -draw "roundrectangle 770,340 1150,1010 190,190" \
    -fill '#ffe3a3' -draw "roundrectangle 806,376 1114,1010 154,154" \
    -fill '#fff6dc' -draw "roundrectangle 862,440 1058,1010 98,98" \
    -fill '#2a1f45' -draw "rectangle 700,1000 1220,1080" \
    "$tmp/sa.png" -gravity South -geometry -520+0 -compose Over -composite \
    "$tmp/sb.png" -gravity South -geometry +520+0 -compose Over -composite \
    "$tmp/sc.png" -gravity South -geometry +0+0 -compose Over -composite \
    -gravity North -font "$font_serif" -pointsize 150 -fill 'rgba(0,0,0,0.5)' -annotate +6+46 "Tobirune" \
    -fill '#fff3d6' -annotate +0+40 "Tobirune" \
    -font "$font_regular" -pointsize 40 -fill 'rgba(0,0,0,0.5)' -annotate +3+253 "Diruvo · Rudizu · Zaz" \
    -fill '#ffd6a0' -annotate +0+250 "Diruvo · Rudizu · Zaz" \
    "${jpg_out[@]}" "$out/Boot/Title.jpg"

# ---------------------------------------------------------------------------------------------
# The maker logos shown before the title, 1280x720 on white. They ship inside the game too.
logos() {
    "$convert" -size 1280x720 xc:white \
        -fill '#3a2450' -draw "roundrectangle 560,170 720,390 80,80" \
        -fill '#f2c14e' -draw "roundrectangle 586,196 694,390 54,54" \
        -fill '#3a2450' -draw "circle 668,300 676,300" \
        -gravity North -font "$font_serif" -pointsize 76 -fill '#3a2450' -annotate +0+420 "VANTOREL QUIST" \
        -font "$font_regular" -pointsize 32 -fill '#8c4f6e' -annotate +0+520 "games for quiet evenings" \
        "${png_out[@]}" "$out/Boot/Logo_Studio.png"
    "$convert" -size 1280x720 xc:white \
        -fill '#f6e7c1' -draw "circle 640,250 640,120" \
        -fill '#9b2226' -draw "circle 560,250 560,214" \
        -fill '#2d6a4f' -draw "circle 640,250 640,214" \
        -fill '#3f37c9' -draw "circle 720,250 720,214" \
        -gravity North -font "$font_bold" -pointsize 64 -fill '#3a2450' -annotate +0+420 "Team Tobirune" \
        -font "$font_regular" -pointsize 30 -fill '#8c4f6e' -annotate +0+505 "Diruvo · Rudizu · Zaz" \
        "${png_out[@]}" "$out/Boot/Logo_Team.png"
}
logos

echo "make-pictures: wrote $(find "$out" -type f \( -name '*.png' -o -name '*.jpg' \) | wc -l) pictures to $out"
