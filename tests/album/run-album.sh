#!/usr/bin/env bash
# Screenshots of the hub's album page with some stills unlocked, through tests/hub/run-pages.sh:
#   tests/album/run-album.sh BUILD_DIR SOURCE_DIR [SCREENSHOT_DIR]
# The player's unlock record on the server holds the first common still, Rudizu's 0 and 2, all of
# Diruvo's and none of Zaz's, with the first-visit tutorial seen; tests/album/album.txt visits
# every tab. The screenshots go to SCREENSHOT_DIR (default BUILD_DIR/screens/album).
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
entity() { printf '{"still":%d,"ending":0,"stamp":0}' "$1"; }
HUB_UNLOCK="{\"common\":1,\"tutorial\":1,\"rudizu\":$(entity 5),\"diruvo\":$(entity 15),\"zaz\":$(entity 0)}" \
    "$source/tests/hub/run-pages.sh" "$build" "$source" "${3:-$build/screens/album}" \
    "$source/tests/album/album.txt"
