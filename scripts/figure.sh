# Character palettes and the standing figure, shared by the picture generators
# (scripts/make-pictures.sh for the hub, scripts/make-story-art.sh for the story). Source it
# after setting $convert and $tmp.

# ---------------------------------------------------------------------------------------------
# Palettes. Each character has a main colour, a deep shade, a light accent, an eye colour and
# the colours of the human form (skin, hair).
palette() {
    case $1 in
        Diruvo)
            main='#9b2226' deep='#4a0d10' light='#ee9b00' fur='#b5452a' furlight='#f2c28b'
            eye='#ffb703' hair='#5a1a12' coat='#7a1a1d' cloth='#2b1b17' kana='ディルヴォ'
            ;;
        Rudizu)
            main='#2d6a4f' deep='#10311f' light='#95d5b2' fur='#8a6a45' furlight='#e6d3b3'
            eye='#d9ed92' hair='#4a3422' coat='#2d6a4f' cloth='#1f2d24' kana='ルディズ'
            ;;
        Zaz)
            main='#3f37c9' deep='#14124a' light='#b8b5ff' fur='#3a3569' furlight='#9d97d9'
            eye='#ffd166' hair='#22204a' coat='#3a3390' cloth='#1b1a33' kana='ザズ'
            ;;
    esac
    skin='#f3d5bd' skinshade='#d9a98a'
}

# ---------------------------------------------------------------------------------------------
# A standing figure on an 800x1200 transparent canvas: $1 name, $2 form (Beast|Human),
# $3 pose (stand|wave|chest), $4 output file, $5 expression (calm|smile|surprised|sad, default calm).
figure() {
    local name=$1 form=$2 pose=$3 file=$4 expression=${5:-calm}
    palette "$name"
    local head=$skin headshade=$skinshade hand=$skin
    if [ "$form" = Beast ]; then head=$fur headshade=$furlight hand=$fur; fi

    local draw=()
    # Tail behind the body.
    if [ "$form" = Beast ] && [ "$name" != Rudizu ]; then
        local tail_width=46
        [ "$name" = Zaz ] && tail_width=30
        draw+=(-fill none -stroke "$fur" -strokewidth "$tail_width" -draw "bezier 520,820 690,840 720,640 640,520")
        draw+=(-stroke "$furlight" -strokewidth $((tail_width / 2)) -draw "bezier 672,600 690,575 660,540 640,520")
        draw+=(-stroke none)
    fi
    # Legs and boots.
    draw+=(-fill "$cloth" -draw "roundrectangle 318,770 392,1120 26,26" -draw "roundrectangle 408,770 482,1120 26,26")
    draw+=(-fill "$deep" -draw "roundrectangle 300,1080 396,1140 22,22" -draw "roundrectangle 404,1080 500,1140 22,22")
    # Arms (behind the coat's edge). The right arm changes with the pose.
    draw+=(-fill "$coat" -draw "polygon 262,450 206,476 168,770 226,782 282,540")
    case $pose in
        wave)
            draw+=(-draw "polygon 538,450 600,470 690,270 640,244 520,540")
            draw+=(-fill "$hand" -draw "circle 668,240 668,204")
            ;;
        chest) ;;  # drawn over the coat, below
        *)
            draw+=(-draw "polygon 538,450 594,476 632,770 574,782 518,540")
            draw+=(-fill "$hand" -draw "circle 604,800 604,766")
            ;;
    esac
    draw+=(-fill "$hand" -draw "circle 196,800 196,766")
    # Coat, shade on its right half, shirt, belt, buttons.
    draw+=(-fill "$coat" -draw "polygon 262,430 538,430 594,830 206,830")
    draw+=(-fill 'rgba(0,0,0,0.22)' -draw "polygon 400,430 538,430 594,830 400,830")
    draw+=(-fill "$light" -draw "polygon 344,430 400,560 456,430")
    draw+=(-fill "$deep" -draw "rectangle 228,748 572,784")
    draw+=(-fill "$light" -draw "roundrectangle 380,744 420,788 6,6")
    draw+=(-fill "$light" -draw "circle 400,620 400,610" -draw "circle 400,680 400,670")
    if [ "$pose" = chest ]; then
        draw+=(-fill "$coat" -stroke "$deep" -strokewidth 4 -draw "polygon 540,446 596,474 572,640 448,626 452,588 520,560")
        draw+=(-fill "$hand" -draw "circle 444,606 444,574" -stroke none)
    fi
    # Neck and head.
    draw+=(-fill "$head" -draw "roundrectangle 362,350 438,450 20,20")
    draw+=(-fill 'rgba(0,0,0,0.15)' -draw "rectangle 362,420 438,450")

    if [ "$form" = Beast ]; then
        case $name in
            Diruvo)  # wolf: tall pointed ears, long muzzle
                draw+=(-fill "$fur" -draw "polygon 292,250 276,62 382,176" -draw "polygon 508,250 524,62 418,176")
                draw+=(-fill "$furlight" -draw "polygon 306,220 294,108 360,182" -draw "polygon 494,220 506,108 440,182")
                ;;
            Zaz)  # cat: wide triangular ears
                draw+=(-fill "$fur" -draw "polygon 282,250 292,96 390,180" -draw "polygon 518,250 508,96 410,180")
                draw+=(-fill "$furlight" -draw "polygon 300,226 306,132 370,184" -draw "polygon 500,226 494,132 430,184")
                ;;
            Rudizu)  # stag: antlers and sideways ears
                draw+=(-fill none -stroke "#6b4a2b" -strokewidth 16)
                draw+=(-draw "polyline 352,196 318,120 300,40" -draw "polyline 322,126 254,96 230,50" -draw "polyline 306,70 346,30")
                draw+=(-draw "polyline 448,196 482,120 500,40" -draw "polyline 478,126 546,96 570,50" -draw "polyline 494,70 454,30")
                draw+=(-stroke none -fill "$fur" -draw "ellipse 276,262 58,24 0,360" -draw "ellipse 524,262 58,24 0,360")
                draw+=(-fill "$furlight" -draw "ellipse 280,262 36,12 0,360" -draw "ellipse 520,262 36,12 0,360")
                ;;
        esac
        draw+=(-fill "$head" -draw "ellipse 400,290 118,128 0,360")
        draw+=(-fill "$headshade" -draw "ellipse 400,356 70,58 0,360")  # muzzle
        draw+=(-fill "$deep" -draw "ellipse 400,326 20,14 0,360")       # nose
        case $expression in
            smile)  # eyes closed in a smile, the mouth open
                draw+=(-fill '#7a2330' -draw "path 'M 372,370 Q 400,366 428,370 Q 420,404 400,404 Q 380,404 372,370 Z'")
                draw+=(-fill '#e57373' -draw "ellipse 400,394 12,7 0,360")
                draw+=(-fill none -stroke "$deep" -strokewidth 7 -draw "bezier 332,276 342,256 362,256 372,276" -draw "bezier 428,276 438,256 458,256 468,276" -stroke none)
                ;;
            surprised)  # wide eyes, a small round mouth, raised brows
                draw+=(-fill "$deep" -draw "ellipse 400,384 12,14 0,360")
                draw+=(-fill "$eye" -draw "ellipse 352,268 24,22 0,360" -draw "ellipse 448,268 24,22 0,360")
                draw+=(-fill "$deep" -draw "circle 352,270 352,262" -draw "circle 448,270 448,262")
                draw+=(-fill white -draw "circle 357,263 357,259" -draw "circle 453,263 453,259")
                draw+=(-fill none -stroke "$deep" -strokewidth 6 -draw "bezier 326,232 340,218 362,218 376,228" -draw "bezier 424,228 438,218 460,218 474,232" -stroke none)
                ;;
            sad)  # eyes half closed under slanted brows, the mouth turned down
                draw+=(-fill none -stroke "$deep" -strokewidth 5 -draw "bezier 380,384 392,372 408,372 420,384" -stroke none)
                draw+=(-fill "$eye" -draw "ellipse 352,274 20,10 0,360" -draw "ellipse 448,274 20,10 0,360")
                draw+=(-fill "$deep" -draw "ellipse 354,276 7,7 0,360" -draw "ellipse 446,276 7,7 0,360")
                draw+=(-fill "$head" -draw "rectangle 328,256 376,268" -draw "rectangle 424,256 472,268")
                draw+=(-fill none -stroke "$deep" -strokewidth 6 -draw "line 332,246 372,236" -draw "line 428,236 468,246" -stroke none)
                ;;
            *)
                draw+=(-fill none -stroke "$deep" -strokewidth 5 -draw "bezier 372,372 386,388 400,380 400,366" -draw "bezier 428,372 414,388 400,380 400,366" -stroke none)
                # Eyes: slits for the cat, round for the others.
                draw+=(-fill "$eye" -draw "ellipse 352,270 20,15 0,360" -draw "ellipse 448,270 20,15 0,360")
                if [ "$name" = Zaz ]; then
                    draw+=(-fill "$deep" -draw "ellipse 352,270 4,13 0,360" -draw "ellipse 448,270 4,13 0,360")
                else
                    draw+=(-fill "$deep" -draw "circle 354,271 354,262" -draw "circle 446,271 446,262")
                fi
                draw+=(-fill white -draw "circle 358,266 358,262" -draw "circle 450,266 450,262")
                ;;
        esac
        # Fur ruff at the collar.
        draw+=(-fill "$furlight" -draw "polygon 330,430 350,470 372,436 400,478 428,436 450,470 470,430")
    else
        # Human: ears, face, hair with a fringe, eyes, mouth.
        draw+=(-fill "$skin" -draw "ellipse 284,294 18,30 0,360" -draw "ellipse 516,294 18,30 0,360")
        draw+=(-fill "$skin" -draw "ellipse 400,296 114,126 0,360")
        draw+=(-fill "$hair" -draw "ellipse 400,222 124,86 180,360")
        draw+=(-draw "polygon 276,230 300,164 350,150 400,146 450,150 500,164 524,230 470,206 430,234 400,204 360,236 320,206")
        case $name in
            Diruvo) draw+=(-draw "polygon 276,230 268,330 296,268" -draw "polygon 524,230 532,330 504,268") ;;
            Rudizu) draw+=(-draw "polygon 276,230 282,300 300,250" -draw "polygon 524,230 518,300 500,250") ;;
            Zaz)    draw+=(-draw "polygon 276,230 260,380 300,280" -draw "polygon 524,230 540,380 500,280") ;;
        esac
        case $expression in
            smile)
                # Eyes closed in a smile, an open laughing mouth.
                draw+=(-fill none -stroke "$deep" -strokewidth 7 -draw "bezier 338,298 348,278 366,278 376,298" -draw "bezier 424,298 434,278 452,278 462,298")
                draw+=(-stroke none -fill '#a33b3b' -draw "path 'M 370,352 Q 400,352 430,352 Q 426,392 400,394 Q 374,392 370,352 Z'")
                draw+=(-fill '#f08080' -draw "ellipse 400,382 16,8 0,360")
                draw+=(-fill none -stroke "$hair" -strokewidth 6 -draw "line 336,266 374,260" -draw "line 426,260 464,266" -stroke none)
                ;;
            surprised)
                # Round eyes, a small open mouth, brows raised high.
                draw+=(-fill white -draw "ellipse 356,292 20,18 0,360" -draw "ellipse 444,292 20,18 0,360")
                draw+=(-fill "$eye" -draw "circle 356,293 356,279" -draw "circle 444,293 444,279")
                draw+=(-fill "$deep" -draw "circle 356,293 356,286" -draw "circle 444,293 444,286")
                draw+=(-fill white -draw "circle 361,287 361,284" -draw "circle 449,287 449,284")
                draw+=(-fill '#a33b3b' -draw "ellipse 400,366 12,14 0,360")
                draw+=(-fill none -stroke "$hair" -strokewidth 6 -draw "bezier 334,256 344,244 364,242 376,248" -draw "bezier 424,248 436,242 456,244 466,256" -stroke none)
                ;;
            sad)
                # Lowered lids, brows slanting up in the middle, a small frown.
                draw+=(-fill "$eye" -draw "ellipse 356,296 16,9 0,360" -draw "ellipse 444,296 16,9 0,360")
                draw+=(-fill "$deep" -draw "circle 357,297 357,291" -draw "circle 443,297 443,291")
                draw+=(-fill "$skin" -draw "rectangle 338,280 374,290" -draw "rectangle 426,280 462,290")
                draw+=(-fill none -stroke "$deep" -strokewidth 4 -draw "line 338,290 374,290" -draw "line 426,290 462,290")
                draw+=(-stroke "$skinshade" -strokewidth 5 -draw "bezier 382,370 392,360 408,360 418,370")
                draw+=(-stroke "$hair" -strokewidth 6 -draw "line 336,272 374,258" -draw "line 426,258 464,272" -stroke none)
                ;;
            *)
                draw+=(-fill "$eye" -draw "ellipse 356,292 16,12 0,360" -draw "ellipse 444,292 16,12 0,360")
                draw+=(-fill "$deep" -draw "circle 357,293 357,285" -draw "circle 443,293 443,285")
                draw+=(-fill white -draw "circle 361,288 361,285" -draw "circle 447,288 447,285")
                draw+=(-stroke "$skinshade" -strokewidth 5 -draw "bezier 378,360 392,372 408,372 422,360" -stroke none)
                draw+=(-fill none -stroke "$hair" -strokewidth 6 -draw "line 336,266 374,260" -draw "line 426,260 464,266" -stroke none)
                ;;
        esac
        draw+=(-fill 'rgba(230,120,120,0.35)' -draw "ellipse 334,336 22,12 0,360" -draw "ellipse 466,336 22,12 0,360")
    fi

    # Draw, light from the top left, then a dark outline around the whole figure.
    "$convert" -size 800x1200 xc:none "${draw[@]}" "$tmp/figure.png"
    "$convert" "$tmp/figure.png" \
        \( -size 800x1200 gradient:'rgba(255,255,255,0.28)'-'rgba(0,0,0,0.18)' \) \
        -compose SrcAtop -composite \
        \( +clone -alpha extract -morphology Dilate Disk:5 -background "$deep" -alpha shape \) \
        +swap -compose Over -composite "$file"
}
