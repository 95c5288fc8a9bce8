#!/usr/bin/env bash
# Draws the pictures of the sample story with ImageMagick into the scenario folders: the three
# characters in both forms with four expressions, the heroine, the village elder, backgrounds of
# the places the story visits at noon, evening and night, the flick-choice arrows, the route
# choice's buttons and effect, the name plates, and the stills with their album thumbnails
# (content/pictures/Still and Thumbnail, with a copy for the story).
#
# The pictures are committed, so the build never needs ImageMagick; run this again only to
# change them. Output is reproducible.
#
#   scripts/make-story-art.sh [content folder]     (default: content)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
content=${1:-"$root/content"}
. "$root/scripts/picture-tools.sh"

story="$content/scenario/story/assets"
prologue="$content/scenario/prologue/assets"
plates="Tobirune/Texture/Character/NamePlate"
mkdir -p "$story"/{chara,bg,still,ui,"$plates"} "$prologue"/{chara,bg,still,"$plates"}

jpg_out=(-strip -sampling-factor 4:2:0 -quality 82 -interlace none)

source "$root/scripts/figure.sh"

# ---------------------------------------------------------------------------------------------
# Story figures are drawn at the hub's size and scaled to 640x960 (the story shows them no
# taller than the screen).
story_picture() {  # $1 drawn picture, $2 output
    "$convert" "$1" -resize 640x960 "${png_out[@]}" "$2"
}

expressions=(calm smile surprised sad)
for name in Diruvo Rudizu Zaz; do
    for form in Beast Human; do
        for expression in "${expressions[@]}"; do
            figure "$name" "$form" stand "$tmp/f.png" "$expression"
            story_picture "$tmp/f.png" "$story/chara/${name}_${form}_${expression^}.png"
        done
    done
done

# The heroine: a human girl with long chestnut hair, a ribbon and a travelling dress.
heroine_figure() {  # $1 expression, $2 output (800x1200, like the figures)
    local expression=$1 hair='#6b3f2a' dress='#e9a6b5' dressdeep='#b55d78' collar='#fff4e8'
    local skin='#f6dcc6' shade='#deb096' deep='#4a2430' eye='#7a4a2e'
    local draw=()
    draw+=(-fill "$hair" -draw "roundrectangle 258,210 542,720 120,120")                   # hair behind
    draw+=(-fill "$deep" -draw "roundrectangle 330,1040 390,1140 20,20" -draw "roundrectangle 410,1040 470,1140 20,20")
    draw+=(-fill "$skin" -draw "roundrectangle 338,900 384,1060 18,18" -draw "roundrectangle 416,900 462,1060 18,18")
    draw+=(-fill "$dress" -draw "polygon 300,440 500,440 580,940 220,940")                 # dress
    draw+=(-fill 'rgba(0,0,0,0.15)' -draw "polygon 400,440 500,440 580,940 400,940")
    draw+=(-fill "$dressdeep" -draw "polygon 220,900 580,900 590,950 210,950")
    draw+=(-fill "$dress" -draw "polygon 300,450 250,470 210,720 262,730 318,540")          # arms
    draw+=(-draw "polygon 500,450 550,470 590,720 538,730 482,540")
    draw+=(-fill "$skin" -draw "circle 236,744 236,712" -draw "circle 564,744 564,712")
    draw+=(-fill "$collar" -draw "polygon 330,440 400,520 470,440 430,430 400,470 370,430")
    draw+=(-fill "$dressdeep" -draw "polygon 384,470 416,470 408,500 392,500")              # brooch
    draw+=(-fill "$skin" -draw "roundrectangle 370,360 430,450 18,18")                     # neck
    draw+=(-fill "$skin" -draw "ellipse 400,300 108,120 0,360")                            # face
    draw+=(-fill "$hair" -draw "ellipse 400,232 120,84 180,360")
    draw+=(-draw "polygon 284,240 306,178 356,160 400,158 444,160 494,178 516,240 486,214 446,238 412,206 372,242 332,214")
    draw+=(-draw "polygon 284,240 268,420 302,300" -draw "polygon 516,240 532,420 498,300")
    draw+=(-fill '#d94f6a' -draw "polygon 470,170 520,140 520,200" -draw "polygon 470,170 430,132 436,196" -draw "circle 470,170 470,158")
    case $expression in
        smile)
            draw+=(-fill none -stroke "$deep" -strokewidth 6 -draw "bezier 344,300 354,282 370,282 380,300" -draw "bezier 420,300 430,282 446,282 456,300")
            draw+=(-stroke none -fill '#b4474f' -draw "path 'M 378,350 Q 400,350 422,350 Q 418,380 400,382 Q 382,380 378,350 Z'")
            ;;
        surprised)
            draw+=(-fill white -draw "ellipse 360,296 17,17 0,360" -draw "ellipse 440,296 17,17 0,360")
            draw+=(-fill "$eye" -draw "circle 360,297 360,285" -draw "circle 440,297 440,285")
            draw+=(-fill "$deep" -draw "circle 360,297 360,291" -draw "circle 440,297 440,291")
            draw+=(-fill white -draw "circle 364,292 364,289" -draw "circle 444,292 444,289")
            draw+=(-fill '#b4474f' -draw "ellipse 400,360 10,12 0,360")
            ;;
        sad)
            draw+=(-fill "$eye" -draw "ellipse 360,300 14,8 0,360" -draw "ellipse 440,300 14,8 0,360")
            draw+=(-fill none -stroke "$deep" -strokewidth 4 -draw "line 344,294 376,294" -draw "line 424,294 456,294")
            draw+=(-stroke "$hair" -strokewidth 5 -draw "line 342,276 376,264" -draw "line 424,264 458,276")
            draw+=(-stroke "$shade" -strokewidth 4 -draw "bezier 386,366 394,358 406,358 414,366" -stroke none)
            ;;
        *)
            draw+=(-fill "$eye" -draw "ellipse 360,298 15,13 0,360" -draw "ellipse 440,298 15,13 0,360")
            draw+=(-fill "$deep" -draw "circle 361,299 361,291" -draw "circle 439,299 439,291")
            draw+=(-fill white -draw "circle 365,294 365,291" -draw "circle 443,294 443,291")
            draw+=(-fill none -stroke "$shade" -strokewidth 4 -draw "bezier 384,356 394,366 406,366 416,356" -stroke none)
            ;;
    esac
    draw+=(-fill 'rgba(235,120,130,0.35)' -draw "ellipse 340,338 20,10 0,360" -draw "ellipse 460,338 20,10 0,360")
    "$convert" -size 800x1200 xc:none "${draw[@]}" \
        \( -size 800x1200 gradient:'rgba(255,255,255,0.25)'-'rgba(0,0,0,0.15)' \) -compose SrcAtop -composite \
        \( +clone -alpha extract -morphology Dilate Disk:5 -background "$deep" -alpha shape \) \
        +swap -compose Over -composite "$2"
}
for expression in "${expressions[@]}"; do
    heroine_figure "$expression" "$tmp/h.png"
    story_picture "$tmp/h.png" "$story/chara/Heroine_${expression^}.png"
done

# The elder Didoda: an old owl in a long robe, with a walking stick.
"$convert" -size 800x1200 xc:none \
    -fill '#5b4a3a' -draw "roundrectangle 588,420 606,1140 8,8" -fill '#7c6651' -draw "circle 597,420 597,392" \
    -fill '#6d5a8c' -draw "polygon 260,520 540,520 600,1140 200,1140" \
    -fill 'rgba(0,0,0,0.18)' -draw "polygon 400,520 540,520 600,1140 400,1140" \
    -fill '#e8d9a8' -draw "rectangle 380,520 420,1140" \
    -fill '#8a7560' -draw "ellipse 400,400 170,190 0,360" \
    -fill '#d9c7a0' -draw "ellipse 400,440 120,130 0,360" \
    -fill '#8a7560' -draw "polygon 250,260 270,180 330,250" -draw "polygon 550,260 530,180 470,250" \
    -fill '#f3ead0' -draw "circle 346,370 346,318" -draw "circle 454,370 454,318" \
    -fill '#f2b233' -draw "circle 346,372 346,344" -draw "circle 454,372 454,344" \
    -fill '#2b1d12' -draw "circle 346,374 346,360" -draw "circle 454,374 454,360" \
    -fill white -draw "circle 352,366 352,361" -draw "circle 460,366 460,361" \
    -fill '#e09a2d' -draw "polygon 386,410 414,410 400,452" \
    -fill none -stroke '#5b4a3a' -strokewidth 6 -draw "line 300,312 370,330" -draw "line 500,312 430,330" -stroke none \
    -fill '#e8d9a8' -draw "circle 597,700 597,676" \
    \( +clone -alpha extract -morphology Dilate Disk:5 -background '#2b1d12' -alpha shape \) \
    +swap -compose Over -composite "$tmp/e.png"
story_picture "$tmp/e.png" "$story/chara/Didoda_Calm.png"

# ---------------------------------------------------------------------------------------------
# Backgrounds, 1920x1080: each place at noon, in the evening and at night. A place is a sky
# (outdoors) or a wall (indoors) and its own shapes, in the time's colours.
sky() {  # sets the colours of the time of day $1
    case $1 in
        Noon) top='#5aaee8' bottom='#e4f4ff' far='#9ec7d9' mid='#8cc47e' near='#5e9f57' dark='#2f7a40'
              wall='#f1dfc2' wood='#a8744a' glow='rgba(255,255,230,0.0)' lamp='#fff3c4' ;;
        Evening) top='#3c1f5f' bottom='#ffa56e' far='#8c507e' mid='#6c3e5e' near='#4c2b46' dark='#2e1a30'
              wall='#c9906d' wood='#6e3f34' glow='rgba(255,170,90,0.12)' lamp='#ffcf7a' ;;
        Night) top='#060b24' bottom='#2a3672' far='#202b5a' mid='#182147' near='#101734' dark='#0a0f25'
              wall='#3a3a5e' wood='#2a2440' glow='rgba(255,200,110,0.0)' lamp='#ffd36b' ;;
    esac
}
stars() {  # stars at fixed pseudo-random places for the night sky
    local x y x2 y2
    while read -r x y x2 y2; do
        draw+=(-draw "circle $x,$y $x2,$y2")
    done < <(awk -v seed="$1" 'BEGIN { srand(seed); for (i = 0; i < 140; i++) {
        x = int(rand() * 1920); y = int(rand() * 560); r = (rand() < 0.15) ? 3 : 1.5;
        printf "%d %d %d %.1f\n", x, y, x, y + r } }')
}
celestial() {  # sun, low sun or moon, at $2,$3 for time $1
    case $1 in
        Noon) draw+=(-fill 'rgba(255,250,210,0.35)' -draw "circle $2,$3 $2,$(($3 - 150))" -fill '#fff7c8' -draw "circle $2,$3 $2,$(($3 - 90))") ;;
        Evening) draw+=(-fill 'rgba(255,200,120,0.35)' -draw "circle $2,$(($3 + 420)) $2,$(($3 + 200))" -fill '#ffb46b' -draw "circle $2,$(($3 + 420)) $2,$(($3 + 300))") ;;
        Night) draw+=(-fill 'rgba(255,250,220,0.9)'); stars "$2"
               draw+=(-fill 'rgba(245,243,206,0.08)' -draw "circle $2,$3 $2,$(($3 - 150))" -fill '#f5f3ce' -draw "circle $2,$3 $2,$(($3 - 76))") ;;
    esac
}
clouds() {
    [ "$1" = Night ] && return
    local cloud='rgba(255,255,255,0.85)'
    if [ "$1" = Evening ]; then cloud='rgba(255,190,200,0.55)'; fi
    draw+=(-fill "$cloud" -draw "ellipse 380,190 150,44 0,360" -draw "ellipse 460,160 96,56 0,360"
        -draw "ellipse 1080,280 170,38 0,360" -draw "ellipse 1150,256 86,44 0,360")
}
tree() {  # a round tree at $1 (x), $2 (ground y), size $3
    local x=$1 y=$2 r=$3
    draw+=(-fill "$wood" -draw "rectangle $((x - r / 6)),$((y - r)) $((x + r / 6)),$y")
    draw+=(-fill "$dark" -draw "circle $x,$((y - r - r / 2)) $x,$((y - 2 * r - r / 3))"
        -draw "circle $((x - r / 2)),$((y - r)) $((x - r / 2)),$((y - r - r / 2))"
        -draw "circle $((x + r / 2)),$((y - r)) $((x + r / 2)),$((y - r - r / 2))")
}
pine() {  # a pointed tree at $1, $2, height $3
    local x=$1 y=$2 h=$3
    draw+=(-fill "$dark" -draw "polygon $((x - h / 4)),$y $x,$((y - h)) $((x + h / 4)),$y")
}
cottage() {  # $1 x, $2 ground y, $3 width
    local x=$1 y=$2 w=$3 h=$(($3 * 7 / 10))
    draw+=(-fill "$wall" -draw "rectangle $x,$((y - h)) $((x + w)),$y")
    draw+=(-fill "$wood" -draw "polygon $((x - w / 10)),$((y - h)) $((x + w / 2)),$((y - h - w / 2)) $((x + w + w / 10)),$((y - h))")
    draw+=(-fill "$lamp" -draw "rectangle $((x + w / 6)),$((y - h * 2 / 3)) $((x + w / 3)),$((y - h * 2 / 5))"
        -draw "rectangle $((x + w * 2 / 3)),$((y - h * 2 / 3)) $((x + w * 5 / 6)),$((y - h * 2 / 5))")
    draw+=(-fill "$dark" -draw "roundrectangle $((x + w * 2 / 5)),$((y - h / 2)) $((x + w * 3 / 5)),$y 10,10")
}
lantern_string() {  # paper lanterns on a line from $1,$2 to $3,$4
    draw+=(-fill none -stroke "$dark" -strokewidth 3 -draw "bezier $1,$2 $((($1 + $3) / 2)),$(($2 + 80)) $((($1 + $3) / 2)),$(($4 + 80)) $3,$4" -stroke none)
    local i x y colours=('#f25f5c' '#ffe066' '#70c1b3' '#f7a072' '#b8b5ff')
    for i in 1 2 3 4 5; do
        x=$(($1 + ($3 - $1) * i / 6)); y=$(($2 + ($4 - $2) * i / 6 + 54))
        draw+=(-fill "${colours[$((i - 1))]}" -draw "ellipse $x,$y 22,30 0,360")
        if [ "$time" != Noon ]; then draw+=(-fill 'rgba(255,230,150,0.25)' -draw "circle $x,$y $x,$((y - 60))"); fi
    done
}
render() {  # $1 output name; uses the sky colours and draw[]
    local base=(-size 1920x1080 gradient:"$top"-"$bottom")
    if [ "$indoor" = 1 ]; then base=(-size 1920x1080 gradient:"$wall"-"$wood"); fi
    "$convert" "${base[@]}" "${draw[@]}" \
        \( -size 1920x1080 xc:"$glow" \) -compose Over -composite \
        "${jpg_out[@]}" "$story/bg/$1.jpg"
}

place() {  # $1 place, $2 time
    local place=$1 time=$2 indoor=0 x
    sky "$time"
    draw=()
    case $place in
        Gate)  # the village gate: a tall wooden gate with a bell, the wall running off both ways
            celestial "$time" 1560 210; clouds "$time"
            draw+=(-fill "$far" -draw "polygon 0,700 260,500 520,640 760,460 1000,620 1260,480 1500,640 1720,520 1920,620 1920,1080 0,1080")
            draw+=(-fill "$mid" -draw "rectangle 0,760 1920,1080")
            draw+=(-fill "$wood" -draw "rectangle 0,640 640,820" -draw "rectangle 1280,640 1920,820")
            for x in 40 200 360 520 1320 1480 1640 1800; do draw+=(-fill "$dark" -draw "polygon $((x - 30)),640 $x,590 $((x + 30)),640"); done
            draw+=(-fill "$dark" -draw "rectangle 620,300 700,900" -draw "rectangle 1220,300 1300,900")
            draw+=(-fill "$wood" -draw "rectangle 560,260 1360,330" -draw "polygon 520,270 960,140 1400,270")
            draw+=(-fill "$wall" -draw "rectangle 700,400 1220,900" -fill "$wood" -draw "rectangle 956,400 964,900")
            draw+=(-fill none -stroke "$wood" -strokewidth 10 -draw "line 700,560 1220,560" -draw "line 700,720 1220,720" -stroke none)
            draw+=(-fill '#d9b64a' -draw "ellipse 960,230 40,46 0,360" -fill "$dark" -draw "circle 960,262 960,252")
            draw+=(-fill "$lamp" -draw "circle 590,520 590,496" -draw "circle 1330,520 1330,496")
            draw+=(-fill "$near" -draw "polygon 760,1080 860,900 1060,900 1160,1080")
            ;;
        Square)  # the village square: cottages round a well, lanterns across it
            celestial "$time" 1600 200; clouds "$time"
            draw+=(-fill "$far" -draw "polygon 0,640 300,460 640,600 980,440 1300,600 1640,470 1920,580 1920,1080 0,1080")
            cottage 80 760 360; cottage 1480 760 360; cottage 520 700 260; cottage 1140 700 260
            draw+=(-fill "$near" -draw "rectangle 0,760 1920,1080")
            draw+=(-fill "$mid" -draw "ellipse 960,900 700,150 0,360")
            draw+=(-fill "$wall" -draw "ellipse 960,820 130,40 0,360" -draw "rectangle 830,820 1090,900" -fill "$wood" -draw "ellipse 960,820 100,26 0,360")
            draw+=(-fill "$dark" -draw "rectangle 840,660 856,820" -draw "rectangle 1064,660 1080,820" -fill "$wood" -draw "polygon 810,670 960,600 1110,670")
            lantern_string 0 380 960 420; lantern_string 960 420 1920 380
            ;;
        Forest)  # a path through tall trees, light in the gaps
            draw+=(-fill "$far" -draw "rectangle 0,0 1920,1080")
            if [ "$time" = Night ]; then draw+=(-fill 'rgba(255,250,220,0.8)'); stars 11; fi
            for x in 100 420 760 1180 1520 1840; do draw+=(-fill "$mid" -draw "rectangle $((x - 40)),0 $((x + 40)),900"); done
            draw+=(-fill "$mid" -draw "rectangle 0,820 1920,1080")
            draw+=(-fill "$near" -draw "polygon 700,1080 900,760 1020,760 1220,1080")
            for x in 0 260 600 1320 1660 1920; do draw+=(-fill "$dark" -draw "rectangle $((x - 70)),0 $((x + 70)),1000"); done
            draw+=(-fill "$dark" -draw "ellipse 300,80 520,200 0,360" -draw "ellipse 1500,60 560,210 0,360")
            for x in 180 520 1420 1760; do draw+=(-fill "$near" -draw "ellipse $x,1000 160,60 0,360"); done
            if [ "$time" = Noon ]; then draw+=(-fill 'rgba(255,255,210,0.18)' -draw "polygon 860,0 1000,0 1240,1080 900,1080"); fi
            if [ "$time" = Evening ]; then draw+=(-fill 'rgba(255,170,90,0.25)' -draw "polygon 880,0 1040,0 1200,1080 920,1080"); fi
            if [ "$time" = Night ]; then for x in 400 900 1300 1600 700; do draw+=(-fill 'rgba(200,255,150,0.8)' -draw "circle $x,$((600 + x % 300)) $x,$((606 + x % 300))"); done; fi
            ;;
        House)  # the grandmother's house: a window, shelves of dried herbs, a table
            indoor=1
            draw+=(-fill "$wood" -draw "rectangle 0,820 1920,1080")
            draw+=(-fill "$top" -draw "rectangle 1180,220 1640,640")
            if [ "$time" = Night ]; then draw+=(-fill 'rgba(255,250,220,0.9)' -draw "circle 1300,330 1300,326" -draw "circle 1520,300 1520,297" -draw "circle 1420,420 1420,417" -fill '#f5f3ce' -draw "circle 1540,380 1540,340"); fi
            if [ "$time" = Noon ]; then draw+=(-fill "$mid" -draw "ellipse 1410,660 300,120 0,360"); fi
            draw+=(-fill none -stroke "$dark" -strokewidth 18 -draw "rectangle 1180,220 1640,640" -draw "line 1410,220 1410,640" -draw "line 1180,430 1640,430" -stroke none)
            draw+=(-fill "$dark" -draw "rectangle 160,260 760,280" -draw "rectangle 160,460 760,480")
            for x in 200 300 400 520 640; do draw+=(-fill '#7d9a5a' -draw "polygon $x,280 $((x + 30)),280 $((x + 15)),380" -fill '#b0795a' -draw "roundrectangle $((x - 10)),410 $((x + 30)),460 6,6"); done
            draw+=(-fill "$dark" -draw "rectangle 700,700 1300,730" -draw "rectangle 740,730 770,880" -draw "rectangle 1230,730 1260,880")
            draw+=(-fill '#f2e6c9' -draw "rectangle 900,660 1000,700" -fill "$lamp" -draw "circle 1120,660 1120,630")
            if [ "$time" = Night ]; then draw+=(-fill 'rgba(255,200,110,0.2)' -draw "circle 1120,660 1120,380"); fi
            ;;
        Library)  # Rudizu's library: tall shelves, a ladder, a round window
            indoor=1
            draw+=(-fill "$wood" -draw "rectangle 0,860 1920,1080")
            for x in 0 420 1500; do
                draw+=(-fill "$dark" -draw "rectangle $x,120 $((x + 420)),860")
                local shelf
                for shelf in 220 380 540 700; do
                    draw+=(-fill "$wood" -draw "rectangle $((x + 20)),$shelf $((x + 400)),$((shelf + 14))")
                    draw+=(-fill '#9b2226' -draw "rectangle $((x + 40)),$((shelf - 90)) $((x + 80)),$shelf" -fill '#2d6a4f' -draw "rectangle $((x + 90)),$((shelf - 110)) $((x + 120)),$shelf" -fill '#e9c46a' -draw "rectangle $((x + 130)),$((shelf - 80)) $((x + 180)),$shelf" -fill '#3f37c9' -draw "rectangle $((x + 250)),$((shelf - 100)) $((x + 290)),$shelf")
                done
            done
            draw+=(-fill "$top" -draw "circle 1160,360 1160,200" -fill none -stroke "$dark" -strokewidth 16 -draw "circle 1160,360 1160,200" -draw "line 1000,360 1320,360" -draw "line 1160,200 1160,520" -stroke none)
            draw+=(-fill none -stroke "$wood" -strokewidth 14 -draw "line 880,120 960,860" -draw "line 980,120 1060,860" -stroke none)
            draw+=(-fill "$dark" -draw "rectangle 1000,760 1460,790" -fill '#f2e6c9' -draw "polygon 1100,760 1200,740 1300,760")
            ;;
        Rooftops)  # Zaz's rooftops: tiled roofs going down the hill, a bell tower, the valley
            celestial "$time" 380 220; clouds "$time"
            draw+=(-fill "$far" -draw "polygon 0,620 320,520 700,600 1100,500 1500,580 1920,480 1920,1080 0,1080")
            draw+=(-fill "$wall" -draw "rectangle 1500,180 1640,760" -fill "$wood" -draw "polygon 1480,190 1570,60 1660,190")
            draw+=(-fill "$dark" -draw "roundrectangle 1536,260 1604,360 30,30" -fill '#d9b64a' -draw "ellipse 1570,320 22,26 0,360")
            for x in -100 300 700 1100; do
                draw+=(-fill "$wood" -draw "polygon $x,780 $((x + 220)),600 $((x + 440)),780")
                draw+=(-fill "$wall" -draw "rectangle $((x + 40)),780 $((x + 400)),900")
                draw+=(-fill "$lamp" -draw "rectangle $((x + 180)),800 $((x + 240)),850")
            done
            draw+=(-fill "$near" -draw "polygon 0,1080 0,900 900,820 1920,900 1920,1080")
            draw+=(-fill none -stroke "$dark" -strokewidth 6 -draw "line 0,940 1920,880" -stroke none)
            ;;
        Lake)  # the moon lake: still water that holds the sky, reeds, a small pier
            celestial "$time" 960 230
            draw+=(-fill "$far" -draw "polygon 0,560 360,420 720,520 1100,400 1480,520 1920,440 1920,620 0,620")
            draw+=(-fill "$bottom" -draw "rectangle 0,620 1920,1080")
            draw+=(-fill "$top" -draw "rectangle 0,800 1920,1080")
            draw+=(-fill 'rgba(255,255,255,0.25)' -draw "ellipse 960,700 300,10 0,360" -draw "ellipse 960,760 200,8 0,360" -draw "ellipse 960,830 120,6 0,360")
            if [ "$time" = Night ]; then draw+=(-fill 'rgba(245,243,206,0.7)' -draw "ellipse 960,720 70,14 0,360"); fi
            draw+=(-fill "$wood" -draw "polygon 1240,1080 1360,760 1440,760 1400,1080")
            for x in 60 120 170 1700 1760 1830; do draw+=(-fill "$dark" -draw "polygon $x,1080 $((x + 10)),760 $((x + 20)),1080"); done
            ;;
    esac
    render "${place}_${time}"
}

for place_name in Gate Square Forest House Library Rooftops Lake; do
    for time in Noon Evening Night; do
        place "$place_name" "$time"
    done
done

# ---------------------------------------------------------------------------------------------
# Flick arrows, 320x320: a round badge with an arrow. The file names carry the flick direction
# the game looks for.
arrow() {  # $1 direction sign (-1 left, 1 right), $2 output
    local s=$1
    "$convert" -size 320x320 xc:none \
        -fill 'rgba(0,0,0,0.35)' -draw "circle 164,168 164,24" \
        -fill '#fff6e6' -draw "circle 160,160 160,20" \
        -fill none -stroke '#e07a5f' -strokewidth 10 -draw "circle 160,160 160,34" -stroke none \
        -fill '#e07a5f' -draw "polygon $((160 + s * 90)),160 $((160 + s * 10)),80 $((160 + s * 10)),130 $((160 - s * 80)),130 $((160 - s * 80)),190 $((160 + s * 10)),190 $((160 + s * 10)),240" \
        "${png_out[@]}" "$2"
}
arrow -1 "$story/ui/flick_left_左フリック.png"
arrow 1 "$story/ui/flick_right_右フリック.png"

# Route-choice buttons, 480x720: the character in human form on a card of their colours with
# their name; and the sparkle the effect scatters.
for name in Diruvo Rudizu Zaz; do
    palette "$name"
    figure "$name" Human stand "$tmp/c.png" smile
    "$convert" -size 480x720 gradient:"$light"-"$main" \
        \( "$tmp/c.png" -crop 800x900+0+0 +repage -resize 440x \) -gravity North -geometry +0+30 -compose Over -composite \
        -fill "$deep" -draw "rectangle 0,590 480,720" \
        -gravity South -font "$font_bold" -pointsize 54 -fill white -annotate +0+36 "$kana" \
        \( -size 480x720 xc:black -fill white -draw "roundrectangle 0,0 479,719 36,36" \) \
        -alpha off -compose CopyOpacity -composite \
        -fill none -stroke "$light" -strokewidth 6 -draw "roundrectangle 6,6 473,713 30,30" \
        "${png_out[@]}" "$story/ui/charaselect_${name,,}.png"
done
"$convert" -size 64x64 xc:none -fill 'rgba(255,240,180,0.5)' -draw "circle 32,32 32,4" \
    -fill '#fff8dc' -draw "polygon 32,0 38,26 64,32 38,38 32,64 26,38 0,32 26,26" \
    "${png_out[@]}" "$story/ui/effect_sparkle.png"

# ---------------------------------------------------------------------------------------------
# Name plates, 400x96, where the story's name plate looks for them.
plate() {  # $1 file, $2 name, $3 main colour, $4 deep colour, $5 light colour
    "$convert" -size 400x96 xc:none \
        \( -size 388x84 gradient:"$3"-"$4" -rotate -90 -resize 388x84! \) -gravity Center -compose Over -composite \
        \( -size 400x96 xc:black -fill white -draw "roundrectangle 4,4 395,91 30,30" \) \
        -alpha off -compose CopyOpacity -composite -compose Over \
        -fill none -stroke "$5" -strokewidth 3 -draw "roundrectangle 10,10 389,85 24,24" -stroke none \
        -gravity Center -font "$font_bold" -pointsize 42 -fill white -annotate +0-2 "$2" \
        "${png_out[@]}" "$story/$plates/$1"
}
for name in Diruvo Rudizu Zaz; do
    palette "$name"
    plate "nameplate_${name,,}.png" "$kana" "$main" "$deep" "$light"
done
plate nameplate_didoda.png "ディドダ" '#6d5a8c' '#2f2640' '#e8d9a8'
# The heroine's plate carries no name (the game writes the one the player chose over it), only
# her ribbon at the left end.
plate nameplate_heroine.png "" '#e9a6b5' '#8e3b57' '#fff4e8'
"$convert" "$story/$plates/nameplate_heroine.png" \
    -fill '#d94f6a' -draw "polygon 52,48 28,32 28,64" -draw "polygon 52,48 76,32 76,64" \
    -fill '#fff4e8' -draw "circle 52,48 52,42" \
    "${png_out[@]}" "$story/$plates/nameplate_heroine.png"
plate nameplate_qu.png "？？？" '#5c5c6e' '#24242e' '#c9c9d6'

# ---------------------------------------------------------------------------------------------
# Stills, 1920x1080, with their album thumbnails, 320x180, as the still table names them: per
# character 01 the first meeting (noon), 02 an evening together, 03 the Beast ending and 04 the
# Human ending (night); Common 01 the three at noon, Common 02 the three in Beast form in the
# evening. A story background with the figures over it and a soft vignette; no text (the album
# shows the caption from the text table).
albums="$content/pictures"
mkdir -p "$albums"/{Still,Thumbnail}
"$convert" -size 2400x2400 radial-gradient:'rgba(0,0,0,0)'-'rgba(0,0,0,0.5)' -gravity center -crop 1920x1080+0+0 +repage "$tmp/vignette.png"
still() {  # $1 background, $2 still number part ("Diruvo_01"), then pictures and offsets
    local bg=$1 stem=$2
    shift 2
    local layers=()
    while [ $# -gt 0 ]; do
        layers+=(\( "$1" -resize x880 \) -gravity South -geometry "$2" -compose Over -composite)
        shift 2
    done
    "$convert" "$story/bg/$bg.jpg" "${layers[@]}" "$tmp/vignette.png" -compose Over -composite \
        "${png_out[@]}" "$albums/Still/Still_${stem}.png"
    "$convert" "$albums/Still/Still_${stem}.png" -resize 320x180 \
        -fill none -stroke white -strokewidth 4 -draw "rectangle 2,2 317,177" \
        "${png_out[@]}" "$albums/Thumbnail/Thumb_${stem}.png"
    cp "$albums/Still/Still_${stem}.png" "$story/still/"
}
heroine_figure smile "$tmp/hs.png"
heroine_figure calm "$tmp/hc.png"
declare -A meet=([Diruvo]=Gate_Noon [Rudizu]=Library_Noon [Zaz]=Rooftops_Noon)
declare -A evening=([Diruvo]=Square_Evening [Rudizu]=Rooftops_Evening [Zaz]=Rooftops_Evening)
declare -A beast_end=([Diruvo]=Gate_Night [Rudizu]=Lake_Night [Zaz]=Rooftops_Night)
declare -A human_end=([Diruvo]=Gate_Night [Rudizu]=Lake_Night [Zaz]=Rooftops_Night)
declare -A meet_pose=([Diruvo]="stand calm" [Rudizu]="wave smile" [Zaz]="wave smile")
for name in Diruvo Rudizu Zaz; do
    read -r pose expression <<<"${meet_pose[$name]}"
    figure "$name" Beast "$pose" "$tmp/meet.png" "$expression"
    figure "$name" Beast stand "$tmp/evening.png" smile
    figure "$name" Beast chest "$tmp/beast.png" smile
    figure "$name" Human chest "$tmp/human.png" smile
    still "${meet[$name]}" "${name}_01" "$tmp/meet.png" +260+60
    still "${evening[$name]}" "${name}_02" "$tmp/hs.png" -300+40 "$tmp/evening.png" +220+60
    still "${beast_end[$name]}" "${name}_03" "$tmp/hc.png" -280+40 "$tmp/beast.png" +200+60
    still "${human_end[$name]}" "${name}_04" "$tmp/hs.png" -240+40 "$tmp/human.png" +180+60
done
figure Diruvo Beast stand "$tmp/a.png" smile
figure Rudizu Beast stand "$tmp/b.png" smile
figure Zaz Beast wave "$tmp/c.png" smile
still Square_Noon Common_01 "$tmp/a.png" -560+60 "$tmp/b.png" +0+80 "$tmp/c.png" +560+60
figure Diruvo Beast stand "$tmp/a.png"
figure Rudizu Beast stand "$tmp/b.png"
figure Zaz Beast stand "$tmp/c.png"
still Square_Evening Common_02 "$tmp/a.png" -560+60 "$tmp/b.png" +0+80 "$tmp/c.png" +560+60

# The prologue ships inside the game and plays before anything is downloaded, so it carries its
# own copies of what it shows.
for file in chara/Heroine_{Calm,Smile,Surprised,Sad}.png chara/Didoda_Calm.png \
        chara/{Diruvo,Rudizu,Zaz}_Beast_{Calm,Smile,Surprised,Sad}.png \
        bg/Forest_Evening.jpg bg/Gate_Evening.jpg bg/Gate_Night.jpg bg/House_Night.jpg \
        bg/Square_Noon.jpg still/Still_Common_01.png "$plates"/nameplate_{diruvo,rudizu,zaz,didoda,heroine,qu}.png; do
    cp "$story/$file" "$prologue/$file"
done

echo "make-story-art: wrote $(find "$story" "$prologue" -type f \( -name '*.png' -o -name '*.jpg' \) | wc -l) pictures"
