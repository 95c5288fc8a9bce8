#!/usr/bin/env bash
# Plays the network debug screen against a fresh local server:
#   tests/net/run-debug.sh BUILD_DIR SOURCE_DIR
# Starts tobirune-server on a free loopback port with a development CA, points the game at it
# and runs tests/net/debug.txt headless.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/net/local-server.sh"
start_local_world "$build" "$source"

cd "$work"
"$build/bin/tobirune" --headless --scene NetDebug --server "$origin" --ca-file "$work/tls/ca.pem" \
    --data-dir "$work/data" --cache-dir "$work/cache" --script "$source/tests/net/debug.txt"
