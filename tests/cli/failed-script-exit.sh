#!/usr/bin/env bash
# A driver script that fails ends the game with exit code 1 and the failed line, from whatever the
# game was doing: loading its first scene, downloading from a server that has stopped answering,
# playing the story, or retrying a server that is not there. Never a crash on the way out.
#   tests/cli/failed-script-exit.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$source/tests/net/local-server.sh"
start_local_world "$build" "$source" --content "$build/content"
route=$(sed 's/@ROUTE@/Zaz/g; s/@NAME@/ザズ/g' "$source/tests/story/route-first-half.txt")

failures=0
# case name | scene | lines of the first half played, then a wait of SECONDS before the failure |
# the server: up, stopped (it takes the connection and never answers) or gone
while IFS='|' read -r name scene lines seconds server; do
    name=$(echo $name) scene=$(echo $scene) lines=$(echo $lines) seconds=$(echo $seconds)
    server=$(echo $server)
    [ -z "$name" ] || [ "${name:0:1}" = "#" ] && continue
    folder="$work/$name"
    mkdir -p "$folder"
    { [ "$lines" = 0 ] || head -n "$lines" <<<"$route"; echo "wait $seconds"; echo "expect-active Nope/Nothing"; } \
        >"$folder/script.txt"
    address=$origin
    [ "$server" = gone ] && address=https://127.0.0.1:9
    [ "$server" = stopped ] && kill -STOP "$server_pid"
    (cd "$folder" && "$build/bin/tobirune" --headless --scene "$scene" --server "$address" \
        --ca-file "$work/tls/ca.pem" --data-dir "$folder/data" --cache-dir "$folder/cache" \
        --content-dir "$build/content" --script "$folder/script.txt") >"$folder/out.txt" 2>&1
    got=$?
    kill -CONT "$server_pid"
    if [ "$got" != 1 ] || ! grep -q "expect-active: no object Nope/Nothing" "$folder/out.txt"; then
        echo "FAILED: $name: exit $got (wanted 1 and the failed line)" >&2
        tail -n 5 "$folder/out.txt" >&2
        failures=$((failures + 1))
    fi
done <<'CASES'
first-frame       | Prologue | 0  | 0    | up
download-started  | Prologue | 10 | 0.05 | up
story-playing     | Prologue | 16 | 0.5  | up
hub-server-silent | OutGame  | 0  | 0.5  | stopped
hub-no-server     | OutGame  | 0  | 0.5  | gone
CASES
[ "$failures" = 0 ] && echo "every failed script ended with exit code 1"
exit $((failures > 0))
