#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game: in a window when a display is there,
# else a short headless smoke run. Extra arguments go to the game
# (e.g. scripts/run.sh --script tests/screens/boot.txt).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"

# --- local game server -------------------------------------------------------------------
# The local game server, with the bundles the build just made, runs in the background for as
# long as the game does, on a free port (one started by hand may hold 50002); the game is told
# where and trusts its development CA. Its database, var/tobirune.db, and the game's data folder
# persist, so the next run keeps the same account (README: "Playing and driving the game").
mkdir -p "$root/var"
server_out="$root/var/server.out"
: >"$server_out"
"$root/build/bin/tobirune-server" serve --listen 127.0.0.1:0 --content "$root/build/content" \
    --db "sqlite:$root/var/tobirune.db" --dev-tls "$root/var/dev-tls" \
    >"$server_out" 2>"$root/var/server.log" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null || true' EXIT
origin=""
for _ in $(seq 100); do
    origin=$(sed -n 's/^listening on //p' "$server_out" | head -n 1)
    [ -n "$origin" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$origin" ]; then
    echo "run: the local game server did not start; see var/server.log" >&2
    exit 1
fi
echo "run: local game server at $origin (log: var/server.log)"
server_args=(--server "$origin" --ca-file "$root/var/dev-tls/ca.pem")
# ------------------------------------------------------------------------------------------

game="$root/build/bin/tobirune"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    "$game" "${server_args[@]}" "$@"
    exit
fi
echo "run: no display; running a short headless start (pass --script FILE to drive it)"
if [ $# -eq 0 ]; then
    "$game" "${server_args[@]}" --headless --frames 120
    exit
fi
"$game" "${server_args[@]}" --headless "$@"
