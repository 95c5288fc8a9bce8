#!/usr/bin/env bash
# Plays the first two halves of one route as a new player would, headless, against a fresh local
# server: the prologue, the route choice and the first half in one sitting; then thirteen hours
# away (on the game's clocks and the server's) and the second half from the hub. Screenshots go
# to routes/ of the working folder.
#   tests/story/run-route.sh BUILD_DIR SOURCE_DIR Diruvo|Rudizu|Zaz
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
route=$3
case $route in
    Diruvo) name=ディルヴォ ;;
    Rudizu) name=ルディズ ;;
    Zaz) name=ザズ ;;
    *) echo "run-route: no route '$route'" >&2; exit 2 ;;
esac
. "$source/tests/net/local-server.sh"
start_local_world "$build" "$source" --content "$build/content"

# One sitting: the script with the route's name put in, from the given scene.
play() {
    sed "s/@ROUTE@/$route/g; s/@NAME@/$name/g" "$2" >"$work/script.txt"
    "$build/bin/tobirune" --headless --scene "$1" --server "$origin" --ca-file "$work/tls/ca.pem" \
        --data-dir "$work/data" --cache-dir "$work/cache" --content-dir "$build/content" \
        --script "$work/script.txt"
}

play Prologue "$source/tests/story/route-first-half.txt"
"$build/bin/tobirune-server" admin --db "sqlite:$work/server.db" clock-offset +13h >/dev/null
play OutGame "$source/tests/story/route-second-half.txt"
