#!/usr/bin/env bash
# scripts/run.sh while the README's port is taken (as by a server started by hand):
#   tests/run/taken-port.sh BUILD_DIR SOURCE_DIR
# Runs the real run.sh in a scratch copy of the tree whose install and build steps are stand-ins
# (the build is already there), with port 50002 held by another server, and plays the network
# debug screen, which needs answers from run.sh's own server.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
holder_pid=""
cleanup() {
    [ -n "$holder_pid" ] && kill "$holder_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The server a newcomer started by hand from the README. If something else holds the port
# already, it is taken all the same.
"$build/bin/tobirune-server" serve --listen 127.0.0.1:50002 --dev-tls "$work/held-tls" \
    --db "sqlite:$work/held.db" >"$work/held.out" 2>"$work/held.log" &
holder_pid=$!
for _ in $(seq 1 100); do
    grep -q '^listening on' "$work/held.out" && break
    kill -0 "$holder_pid" 2>/dev/null || break
    sleep 0.1
done

root="$work/root"
mkdir -p "$root/scripts" "$root/build"
cp "$source/scripts/run.sh" "$root/scripts/"
printf '#!/bin/sh\n' >"$root/scripts/install-deps.sh"
printf '#!/bin/sh\n' >"$root/scripts/build.sh"
chmod +x "$root/scripts/"*.sh
ln -s "$build/bin" "$root/build/bin"
ln -s "$build/content" "$root/build/content"

env -u DISPLAY -u WAYLAND_DISPLAY "$root/scripts/run.sh" --scene NetDebug \
    --script "$source/tests/net/debug.txt" --data-dir "$work/data" --cache-dir "$work/cache" \
    >"$work/run.out" 2>&1 || {
    echo "run.sh failed:" >&2
    cat "$work/run.out" >&2
    exit 1
}
if grep -q '127.0.0.1:50002' "$work/run.out" || ! grep -q '^access ' "$root/var/server.log"; then
    echo "the game did not talk to run.sh's own server:" >&2
    cat "$work/run.out" "$root/var/server.log" >&2
    exit 1
fi
