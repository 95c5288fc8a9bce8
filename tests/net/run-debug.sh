#!/usr/bin/env bash
# Plays the network debug screen against a fresh local server:
#   tests/net/run-debug.sh BUILD_DIR SOURCE_DIR
# Starts tobirune-server on a free loopback port with a development CA, points a copy of the
# content at it (config/client.json), and runs tests/net/debug.txt headless.
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

"$build/bin/tobirune-server" serve --listen 127.0.0.1:0 --dev-tls "$work/tls" \
    --db "sqlite:$work/server.db" --catalogue "$source/content/server/catalogue.json" \
    >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
origin=""
for _ in $(seq 1 100); do
    origin=$(sed -n 's/^listening on //p' "$work/server.out")
    [ -n "$origin" ] && break
    sleep 0.1
done
if [ -z "$origin" ]; then
    echo "the server did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
fi

cp -r "$source/content" "$work/content"
printf '{"serverOrigin":"%s","caFile":"%s"}\n' "$origin" "$work/tls/ca.pem" \
    >"$work/content/config/client.json"
cd "$work"
"$build/bin/tobirune" --headless --scene NetDebug --content-dir "$work/content" \
    --data-dir "$work/data" --cache-dir "$work/cache" --script "$source/tests/net/debug.txt"
