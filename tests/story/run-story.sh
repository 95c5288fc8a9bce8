#!/usr/bin/env bash
# Plays the story from the prologue through the route choice into the first chapter against a
# fresh local server, headless, and keeps the screenshots in story/ of the working folder:
#   tests/story/run-story.sh BUILD_DIR SOURCE_DIR [SCRIPT]
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
script=${3:-$source/tests/story/story.txt}
work=$(mktemp -d)
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

"$build/bin/tobirune-server" serve --listen 127.0.0.1:0 --dev-tls "$work/tls" \
    --db "sqlite:$work/server.db" --catalogue "$source/content/server/catalogue.json" \
    --content "$build/content" >"$work/server.out" 2>"$work/server.log" &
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

"$build/bin/tobirune" --headless --scene Prologue --server "$origin" --ca-file "$work/tls/ca.pem" \
    --data-dir "$work/data" --cache-dir "$work/cache" --content-dir "$build/content" \
    --script "$script"
