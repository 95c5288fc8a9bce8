#!/usr/bin/env bash
# Visits the shop page against a fresh local server and takes a screenshot of the page and of
# each purchase dialog:
#   tests/shop/run-shop.sh BUILD_DIR SOURCE_DIR [SCREENSHOT_DIR]
# A first run joins the server as a new player (join.txt); the player is granted 350 coins with
# the server's admin command; a second run plays tests/shop/shop.txt headless. The screenshots go
# to SCREENSHOT_DIR (default BUILD_DIR/screens/shop).
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
shots=${3:-"$build/screens/shop"}
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
. "$source/tests/net/local-server.sh"
start_local_world "$build" "$source" --content "$build/content"

game() {
    "$build/bin/tobirune" --headless --scene OutGame --server "$origin" \
        --ca-file "$work/tls/ca.pem" --data-dir "$work/data" --cache-dir "$work/cache" "$@"
}
game --script "$source/tests/shop/join.txt"
user=$(sqlite3 "$work/server.db" "SELECT user_id FROM users")
[ -n "$user" ] || { echo "run-shop: the first run registered no player" >&2; exit 1; }
"$build/bin/tobirune-server" admin --db "sqlite:$work/server.db" grant-coins "$user" 350
cd "$shots"
game --script "$source/tests/shop/shop.txt"
