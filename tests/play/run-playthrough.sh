#!/usr/bin/env bash
# Plays the whole road of one route as a player would, headless on the virtual clock, against a
# fresh local server: the first launch from an empty data folder (terms, names, prologue,
# download, route choice), every half chapter of the route in its own sitting thirteen hours
# after the one before (the game's clocks and the server's move together), the Human ending,
# the story started over from the hub for the Beast ending, and then the same account carried
# to a second data folder with its transfer code, where it goes on where it stood. Between the two:
# the route's after-story ticket bought in the shop with coins the operator granted, used from
# the item page, and the after-story read.
#   tests/play/run-playthrough.sh BUILD_DIR SOURCE_DIR [SCREENSHOT_DIR] [ROUTE]
# Screenshots of every screen go to SCREENSHOT_DIR (default BUILD_DIR/screens/playthrough),
# named by step; the logs of each sitting to SCREENSHOT_DIR/logs (with the server's database
# when a sitting fails).
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
shots=${3:-"$build/screens/playthrough"}
route=${4:-Diruvo}
case $route in
    Diruvo) name=ディルヴォ ;;
    Rudizu) name=ルディズ ;;
    Zaz) name=ザズ ;;
    *) echo "run-playthrough: no route '$route'" >&2; exit 2 ;;
esac
rm -rf "$shots"
mkdir -p "$shots/logs"
shots=$(cd "$shots" && pwd)
. "$source/tests/net/local-server.sh"
start_local_world "$build" "$source" --content "$build/content"

sheet="$source/content/scenario/story/$route.tsv"
# The route's half chapters in order, each with its pick: "text" (a text choice), "flick" (a
# picture choice taken with a flick) or "none". The ending chapters come after them.
mapfile -t halves < <(awk -F'\t' '
    $1 ~ /^\*/ { label = substr($1, 2) }
    $1 ~ /^\*[A-Za-z]+[0-9]+(_b)?$/ { if (current != "") print current, pick; current = label; pick = "none" }
    $1 == "Selection" && pick == "none" { pick = "text" }
    $1 == "SpriteSelection" { pick = "flick" }
    END { print current, pick }' "$sheet" | awk '$1 !~ /(018|019|020)$/')
echo "run-playthrough: $route has ${#halves[@]} half chapters"

step=0
sitting=0
# The chapter number the hub shows at a progress, from the game's own text table.
story_num() {
    local progress=$1 key number
    case $progress in
        0 | 37) key=Common-StoryNumPrologue ;;
        35) key=Common-StoryNumEndingBeast ;;
        36) key=Common-StoryNumEndingHuman ;;
        *)
            number=$(((progress + 1) / 2))
            if ((progress % 2)); then key=Common-StoryNumFormatFormer; else key=Common-StoryNumFormatLatter; fi
            ;;
    esac
    python3 -c 'import json, sys
table = json.load(open(sys.argv[1]))["tables"]
text = next(entry["value"] for entry in table if entry["key"] == sys.argv[2])
print(text.replace("{0}", sys.argv[3]))' "$source/content/text/ja.json" "$key" "${number:-0}"
}

# The driver lines of one half: read on automatic advance, take the pick for the route's
# Human side (choice 0, a flick to the right) or Beast side (choice 1, a flick to the left).
half_lines() {
    local pick=$1 side=$2 tag=$3
    echo "wait-active InGame/Canvas/MessageWindow/NamePlate 2m"
    echo "wait 2"
    echo "screenshot $shots/$tag-story.png"
    case $pick in
        text)
            echo "wait-active InGame/Canvas/Selections/Choice0 20m"
            echo "wait 1"
            echo "screenshot $shots/$tag-choice.png"
            if [ "$side" = Human ]; then echo "click InGame/Canvas/Selections/Choice0"
            else echo "click InGame/Canvas/Selections/Choice1"; fi
            ;;
        flick)
            echo "wait-active InGame/Canvas/Selections/Sprite0 20m"
            echo "wait 1"
            echo "screenshot $shots/$tag-flick.png"
            if [ "$side" = Human ]; then echo "drag InGame/Canvas/Selections/Shade 400 0"
            else echo "drag InGame/Canvas/Selections/Shade -400 0"; fi
            ;;
    esac
    echo "wait-active OutGame/Canvas/Pages/MyPage 20m"
}

# Runs one sitting's script in a fresh game process on the given data folder.
play() {
    local data=$1 script=$2 log
    log="$shots/logs/$(printf '%03d' "$sitting").log"
    if ! "$build/bin/tobirune" --headless --server "$origin" --ca-file "$work/tls/ca.pem" \
        --data-dir "$work/$data" --cache-dir "$work/cache-$data" \
        --content-dir "$build/content" --script "$script" >"$log" 2>&1; then
        echo "run-playthrough: sitting $sitting failed; the end of its log ($log):" >&2
        grep -v -e '^\[info\]' -e '^ALSA lib' "$log" | tail -20 >&2
        # The server's records as the failing sitting left them, for a look afterwards.
        cp "$work/server.db" "$shots/logs/server.db" 2>/dev/null || true
        exit 1
    fi
}

# A later sitting: the player comes back thirteen hours after the last one (each run of the
# game starts at the machine's time, so its clocks are moved by every sitting so far; the
# server's clock moves with them) and waits for the title.
later_sitting() {
    sitting=$((sitting + 1))
    "$build/bin/tobirune-server" admin --db "sqlite:$work/server.db" \
        clock-offset "+$((13 * sitting))h" >/dev/null
    {
        echo "away $((13 * sitting))h"
        echo "wait-active Boot/Canvas/StartButton"
        echo "wait 11"
    } >"$work/script.txt"
}

# The title's start, on to the hub.
start_to_hub() {
    echo "click Boot/Canvas/StartButton"
    echo "wait-active OutGame/Canvas/Pages/MyPage/Status/StoryStart 60s"
    echo "wait 3"
}

# Reads one half in a later sitting: the hub shows the chapter reached and no wait left.
read_half() {
    local progress=$1 pick=$2 side=$3
    step=$((step + 1))
    local tag
    tag=$(printf '%03d' "$step")
    later_sitting
    {
        start_to_hub
        echo "expect-text OutGame/Canvas/Pages/MyPage/Status/Route/StoryNum \"$(story_num "$progress")\""
        echo "screenshot $shots/$tag-hub.png"
        echo "click OutGame/Canvas/Pages/MyPage/Status/StoryStart"
        half_lines "$pick" "$side" "$tag"
        echo "wait 3"
        echo "screenshot $shots/$tag-hub-after.png"
    } >>"$work/script.txt"
    play data "$work/script.txt"
}

# The first launch, through the first half.
read -r _ first_pick <<<"${halves[0]}"
half_lines "$first_pick" Human 008 >"$work/half.txt"
step=8
awk -v half="$work/half.txt" '
    /^@HALF@$/ { while ((getline line < half) > 0) print line; next }
    { print }' "$source/tests/play/first-launch.txt" |
    sed "s|@SHOTS@|$shots|g; s|@ROUTE@|$route|g; s|@NAME@|$name|g; s|@STEP@|009|g;
         s|@STORYNUM@|$(story_num 2)|g" >"$work/script.txt"
play data "$work/script.txt"
step=9
echo "run-playthrough: first launch done"

# Every other half, one sitting each, on the Human side; the hub then shows the ending reached.
play_route() {
    local side=$1 i pick
    for ((i = 1; i < ${#halves[@]}; i++)); do
        read -r _ pick <<<"${halves[i]}"
        read_half $((i + 1)) "$pick" "$side"
    done
    echo "run-playthrough: $side side read through all ${#halves[@]} halves"
}
play_route Human

# The Human ending, in a sitting of its own; its still and its ending are unlocked, and the
# hub points at the other ending.
read_half 36 none Human

# The next sitting: with an ending seen, the story button starts the story over (no wait after
# an ending), from the route choice; the player takes the same route for its other ending.
step=$((step + 1))
tag=$(printf '%03d' "$step")
later_sitting
read -r _ first_pick <<<"${halves[0]}"
{
    start_to_hub
    echo "expect-text OutGame/Canvas/Pages/MyPage/Status/Route/StoryNum \"$(story_num 37)\""
    echo "screenshot $shots/$tag-hub.png"
    echo "click OutGame/Canvas/Footer/AlbumToggle"
    echo "wait 1.5"
    echo "screenshot $shots/$tag-album.png"
    echo "click OutGame/Canvas/Footer/MyPageToggle"
    echo "wait 2"
    echo "click OutGame/Canvas/Pages/MyPage/Status/StoryStart"
    echo "wait-active InGame/Canvas/CharaSelect 5m"
    echo "wait 2"
    echo "screenshot $shots/$tag-route-choice.png"
    echo "click InGame/Canvas/CharaSelect/$route"
    echo "wait 1.5"
    echo "click InGame/Canvas/DialogOkCancel/Window/Frame/Panel/OkButton"
    half_lines "$first_pick" Beast "$tag"
    echo "wait 3"
    echo "expect-text OutGame/Canvas/Pages/MyPage/Status/Route/StoryNum \"$(story_num 2)\""
    echo "screenshot $shots/$tag-hub-after.png"
} >>"$work/script.txt"
play data "$work/script.txt"
echo "run-playthrough: the story started over"

play_route Beast
read_half 35 none Beast
echo "run-playthrough: both endings seen"

# The after-story: coins granted by the operator (as after a payment the store confirmed), the
# route's ticket bought in the shop and used from the item page, and the after-story read.
user_id=$(python3 -c 'import sqlite3, sys
print(sqlite3.connect(sys.argv[1]).execute("SELECT user_id FROM users").fetchone()[0])' \
    "$work/server.db")
"$build/bin/tobirune-server" admin --db "sqlite:$work/server.db" grant-coins "$user_id" 300 \
    >/dev/null
step=$((step + 1))
tag=$(printf '%03d' "$step")
later_sitting
{
    start_to_hub
    echo "click OutGame/Canvas/Footer/ShopToggle"
    echo "wait 4"
    echo "expect-text OutGame/Canvas/Pages/Shop/Balance/Amount 300"
    echo "screenshot $shots/$tag-shop.png"
    echo "click OutGame/Canvas/Pages/Shop/List/PanelCenter/ShopItem5/BuyButton"
    echo "wait-active System/UICanvas/Dialog/DialogOkCancel/Window/Frame/Panel/OkButton 10s"
    echo "wait 1"
    echo "screenshot $shots/$tag-shop-confirm.png"
    echo "click System/UICanvas/Dialog/DialogOkCancel/Window/Frame/Panel/OkButton"
    echo "wait-active System/UICanvas/Dialog/DialogUseOk/Window/Frame/Panel/OkButton 30s"
    echo "wait 1"
    echo "screenshot $shots/$tag-shop-bought.png"
    echo "click System/UICanvas/Dialog/DialogUseOk/Window/Frame/Panel/OkButton"
    echo "wait 1"
    echo "expect-text OutGame/Canvas/Pages/Shop/Balance/Amount 0"
    echo "click OutGame/Canvas/Footer/ItemToggle"
    echo "wait 3"
    echo "expect-text OutGame/Canvas/Pages/Item/List/ListItemParent1/ListItem5/Num 所持数：1"
    echo "screenshot $shots/$tag-items.png"
    echo "click OutGame/Canvas/Pages/Item/List/ListItemParent1/ListItem5/UseButton"
    echo "wait-active System/UICanvas/Dialog/DialogOkCancel/Window/Frame/Panel/OkButton 10s"
    echo "wait 1"
    echo "expect-text System/UICanvas/Dialog/DialogOkCancel/Window/Frame/Panel/Title アイテムを使う"
    echo "screenshot $shots/$tag-ticket-confirm.png"
    echo "click System/UICanvas/Dialog/DialogOkCancel/Window/Frame/Panel/OkButton"
    # The after-story asks the server for the ticket first, then reads on to the hub.
    echo "wait-active InGame/Canvas/MessageWindow/NamePlate 2m"
    echo "wait 2"
    echo "screenshot $shots/$tag-after-story.png"
    echo "wait-active OutGame/Canvas/Pages/MyPage 20m"
    echo "wait 3"
    echo "expect-text OutGame/Canvas/Pages/MyPage/Status/Route/StoryNum \"$(story_num 37)\""
    echo "screenshot $shots/$tag-hub-after.png"
} >>"$work/script.txt"
play data "$work/script.txt"
echo "run-playthrough: the after-story read with the ticket"

# The account moves to a second device: a new data folder, the title's data transfer with the
# user id and the transfer code the first device was given.
read -r simple_id transfer_code < <(python3 -c 'import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("SELECT simple_id, transfer_code FROM users").fetchone()
print(row[0], row[1])' "$work/server.db")
step=$((step + 1))
tag=$(printf '%03d' "$step")
later_sitting
{
    echo "click Boot/Canvas/DataTransferButton"
    echo "wait-active Boot/DialogCanvas/DialogDataTransfer/Window/Frame/Panel/OkButton 10s"
    echo "wait 1"
    echo "type Boot/DialogCanvas/DialogDataTransfer/Window/Frame/Panel/UserId $simple_id"
    echo "type Boot/DialogCanvas/DialogDataTransfer/Window/Frame/Panel/Code $transfer_code"
    echo "screenshot $shots/$tag-transfer.png"
    echo "click Boot/DialogCanvas/DialogDataTransfer/Window/Frame/Panel/OkButton"
    # Accepted: the chain runs again for the account, and the new device asks for the content.
    echo "wait-active System/UICanvas/Dialog/DialogOk/Window/Frame/Panel/OkButton 60s"
    echo "wait 1"
    echo "screenshot $shots/$tag-transfer-done.png"
    echo "click System/UICanvas/Dialog/DialogOk/Window/Frame/Panel/OkButton"
    echo "wait-active System/UICanvas/Dialog/DialogOkCancel/Window/Frame/Panel/OkButton 60s"
    echo "wait 1"
    echo "expect-text System/UICanvas/Dialog/DialogOkCancel/Window/Frame/Panel/Title データのダウンロード"
    echo "click System/UICanvas/Dialog/DialogOkCancel/Window/Frame/Panel/OkButton"
    echo "wait-active OutGame/Canvas/Pages/MyPage/Status/StoryStart 5m"
    echo "wait 3"
    echo "expect-text OutGame/Canvas/Pages/MyPage/Status/Route/StoryNum \"$(story_num 37)\""
    echo "screenshot $shots/$tag-hub-second-device.png"
    # Both endings are behind it there too: the story button starts the story over. Reading
    # settings stay with the device, so automatic advance is turned on here once more.
    echo "click OutGame/Canvas/Pages/MyPage/Status/StoryStart"
    echo "wait-active InGame/Canvas/Menu/OpenButton 2m"
    echo "wait 3"
    echo "click InGame/Canvas/Menu/OpenButton"
    echo "wait 0.5"
    echo "click InGame/Canvas/Menu/Panel/AutoToggle"
    echo "click InGame/Canvas/Menu/CloseButton"
    echo "wait-active InGame/Canvas/CharaSelect 5m"
    echo "wait 2"
    echo "screenshot $shots/$tag-route-choice-second-device.png"
} >>"$work/script.txt"
play data2 "$work/script.txt"
echo "run-playthrough: the second device goes on where the first stood"
