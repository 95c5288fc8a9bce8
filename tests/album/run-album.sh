#!/usr/bin/env bash
# Screenshots of the hub's album page with some stills unlocked:
#   tests/album/run-album.sh BUILD_DIR SOURCE_DIR [SCREENSHOT_DIR]
# A first run joins a fresh local server; the player's unlock record is then changed in the
# server's database (common still 0, Rudizu's 0 and 2, Diruvo's 0 to 3, none of Zaz's), and a
# second run plays tests/album/album.txt headless. Screenshots go to SCREENSHOT_DIR (default
# BUILD_DIR/screens/album).
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
shots=${3:-"$build/screens/album"}
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
work=$(mktemp -d)
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

. "$source/tests/net/local-server.sh"
start_local_server "$build" "$source" "$work" --content "$build/content"

run_game() {
    "$build/bin/tobirune" --headless --scene OutGame --server "$origin" \
        --ca-file "$work/tls/ca.pem" --data-dir "$work/data" --cache-dir "$work/cache" "$@"
}
printf 'wait 3\nquit\n' > "$work/join.txt"
run_game --script "$work/join.txt" > /dev/null
unlock='{"common":1,"tutorial":1,"rudizu":{"still":5,"ending":0,"stamp":0},"diruvo":{"still":15,"ending":0,"stamp":0},"zaz":{"still":0,"ending":0,"stamp":0}}'
sqlite3 "$work/server.db" \
    "INSERT OR REPLACE INTO cores (user_id, second_key, value) SELECT user_id, 'Unlock', '$unlock' FROM users"

cd "$shots"
run_game --script "$source/tests/album/album.txt"
