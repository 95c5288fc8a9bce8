#!/usr/bin/env bash
# Visits every page of the hub against a fresh local server and takes a screenshot of each:
#   tests/hub/run-pages.sh BUILD_DIR SOURCE_DIR [SCREENSHOT_DIR] [SCRIPT]
# Starts tobirune-server on a free loopback port with a development CA, starts the game on the
# hub (which joins the server itself when no boot ran before it) and plays tests/hub/pages.txt
# (or SCRIPT) headless. The screenshots go to SCREENSHOT_DIR (default BUILD_DIR/screens/hub).
# With $HUB_UNLOCK set (an Unlock record as JSON), a first short run joins the server and the
# record is then stored as the player's on the server, so the scripted run restores it.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
shots=${3:-"$build/screens/hub"}
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
script=$(cd "$(dirname "${4:-$source/tests/hub/pages.txt}")" && pwd)/$(basename "${4:-pages.txt}")
. "$source/tests/net/local-server.sh"
start_local_world "$build" "$source" --content "$build/content"

run_game() {
    "$build/bin/tobirune" --headless --scene OutGame --server "$origin" \
        --ca-file "$work/tls/ca.pem" --data-dir "$work/data" --cache-dir "$work/cache" "$@"
}
if [ -n "${HUB_UNLOCK:-}" ]; then
    printf 'wait 3\nquit\n' >"$work/join.txt"
    run_game --script "$work/join.txt" >"$work/join.log"
    sqlite3 "$work/server.db" "INSERT OR REPLACE INTO cores (user_id, second_key, value)
        SELECT user_id, 'Unlock', '$HUB_UNLOCK' FROM users"
fi

cd "$shots"
run_game --script "$script"
