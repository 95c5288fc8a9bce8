# Sourced by the whole-program test scripts: starts tobirune-server on a free loopback port with a
# development CA and a fresh SQLite file under WORK, and stops it when the script exits.
#   start_local_server BUILD_DIR SOURCE_DIR WORK [serve options…]
# Sets $origin (the server's https origin) and $server_pid; the CA is WORK/tls/ca.pem.
start_local_server() {
    local build=$1 source=$2 work=$3
    shift 3
    # The file exists before the server starts: the background job opens it only when it runs.
    : >"$work/server.out"
    "$build/bin/tobirune-server" serve --listen 127.0.0.1:0 --dev-tls "$work/tls" \
        --db "sqlite:$work/server.db" --catalogue "$source/content/server/catalogue.json" "$@" \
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
        return 1
    fi
}

# The usual set-up of a whole-program test: a fresh scratch folder in $work, removed (and the
# server stopped) when the script exits, and the local server started in it.
#   start_local_world BUILD_DIR SOURCE_DIR [serve options…]
start_local_world() {
    work=$(mktemp -d)
    server_pid=""
    trap stop_local_world EXIT
    start_local_server "$1" "$2" "$work" "${@:3}"
}

stop_local_world() {
    [ -n "${server_pid:-}" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
