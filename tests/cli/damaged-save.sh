#!/usr/bin/env bash
# A damaged save file found at start: the player is told once, in a dialog naming where it went.
#   tests/cli/damaged-save.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game() {
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY "$build/bin/tobirune" --headless \
        --data-dir "$work/data" --cache-dir "$work/cache" "$@")
}
game --frames 5 >/dev/null 2>&1
echo garbage >"$work/data/SaveData/tobirune_ConfigData"
panel=System/UICanvas/Dialog/DialogOk/Window/Frame/Panel
cat >"$work/told.txt" <<SCRIPT
wait 1
expect-text $panel/Title セーブデータの破損
tree
click $panel/OkButton
wait 1
expect-inactive System/UICanvas/Dialog/DialogOk
SCRIPT
game --script "$work/told.txt" >"$work/tree.txt" 2>"$work/first.log"
# The message names the folder and the file.
grep -qF "Message [active] \"読み込めないセーブデータを退避しました。\\n$work/data/SaveData/\\ntobirune_ConfigData.unreadable\"" "$work/tree.txt"
[ "$(grep -c 'unreadable' "$work/first.log")" = 1 ]
# The next start has nothing more to say about it.
printf 'wait 1\ntree\n' >"$work/quiet.txt"
game --script "$work/quiet.txt" >"$work/tree2.txt" 2>"$work/second.log"
! grep -q 'unreadable' "$work/second.log"
! grep -q 'セーブデータの破損' "$work/tree2.txt"
