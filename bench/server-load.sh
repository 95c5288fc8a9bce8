#!/usr/bin/env bash
# Load benchmark of the game server, run by hand (never by the tests). In one go on this machine:
#   1. nginx serving a 100-byte JSON file over TLS with keep-alive: the ceiling;
#   2. the server's "/time" with identity headers;
#   3. the server's authenticated "POST /element/1248/1" on SQLite (synchronous=FULL);
#   4. a bare SQLite single-row upsert commit at the same durability (build/bin/server_bench);
#   5. the server's idempotent "POST /product_set/1" (a fresh Idempotency-Key per request);
#   6. a bare SQLite two-table purchase commit (coin debit + element upsert), as in (4).
# Goals: (2) >= 0.5 x (1); (3) >= 0.5 x (4); (5) >= 0.5 x (6).
#
#   bench/server-load.sh [BUILD_DIR]      (default: build)
# Settings: DURATION (10s), CONNECTIONS (32), THREADS (4), SYNCHRONOUS (FULL).
# Needs wrk and nginx (scripts/debian-packages.txt), curl and the built server.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
duration=${DURATION:-10s}
connections=${CONNECTIONS:-32}
threads=${THREADS:-4}
synchronous=${SYNCHRONOUS:-FULL}
server_bin="$build/bin/tobirune-server"
bench_bin="$build/bin/server_bench"
for tool in wrk nginx curl; do
    command -v "$tool" >/dev/null || { echo "server-load: $tool is missing" >&2; exit 1; }
done
[ -x "$server_bin" ] || { echo "server-load: build $server_bin first" >&2; exit 1; }

work=$(mktemp -d /tmp/tobirune-load.XXXXXX)
chmod 755 "$work"  # nginx workers read the file as an unprivileged user
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

source "$root/bench/server-tools.sh"

# wrk's summary as "requests/s p99".
run_wrk() {
    local output
    output=$(wrk -t"$threads" -c"$connections" -d"$duration" --latency "$@")
    echo "$output" >> "$work/wrk.log"
    local rate p99
    rate=$(echo "$output" | awk '/Requests\/sec:/ {print $2}')
    p99=$(echo "$output" | awk '$1 == "99%" {print $2}')
    local errors
    errors=$(echo "$output" | grep -E "Non-2xx|Socket errors" || true)
    [ -z "$errors" ] || echo "  ($errors)" >&2
    echo "$rate $p99"
}

# Commits per second of one bare SQLite benchmark of server_bench (empty when it is not built).
bare_sqlite_rate() {
    [ -x "$bench_bin" ] || return 0
    TOBIRUNE_BENCH_DIR="$work" TOBIRUNE_BENCH_SYNCHRONOUS="$synchronous" "$bench_bin" \
        --benchmark_filter="$1" --benchmark_min_time=3 2>/dev/null |
        sed -n 's/.*items_per_second=\([0-9.]*\)\([kM]\?\)\/s.*/\1 \2/p' |
        awk '{m = ($2 == "k") ? 1000 : (($2 == "M") ? 1000000 : 1); printf "%.0f", $1 * m}'
}

# The server makes the development certificate that nginx uses too.
mkdir -p "$work/tls" "$work/www"
"$server_bin" serve --listen 127.0.0.1:0 --dev-tls "$work/tls" --db "sqlite:$work/db/load.db?synchronous=$synchronous" \
    --catalogue "$root/content/server/catalogue.json" --threads $((connections + 16)) \
    > "$work/server.out" 2> "$work/server.log" &
pids+=($!)
origin=$(wait_for_origin "$work/server.out")
[ -n "$origin" ] || { echo "server-load: the server did not start" >&2; cat "$work/server.log" >&2; exit 1; }

# A 100-byte JSON answer for nginx.
printf '{"result":0,"message":"","server_at":"2026-01-01 00:00:00","time":"2026-01-01 00:00:00","p":"xxxx"}' \
    | head -c 100 > "$work/www/time.json"
nginx_port=$(free_port)
cat > "$work/nginx.conf" <<CONF
worker_processes auto;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
daemon off;
events { worker_connections 4096; }
http {
    access_log off;
    keepalive_requests 10000000;
    keepalive_timeout 60s;
    client_body_temp_path $work/nginx-body;
    proxy_temp_path $work/nginx-proxy;
    fastcgi_temp_path $work/nginx-fastcgi;
    uwsgi_temp_path $work/nginx-uwsgi;
    scgi_temp_path $work/nginx-scgi;
    server {
        listen 127.0.0.1:$nginx_port ssl;
        ssl_certificate $work/tls/server.pem;
        ssl_certificate_key $work/tls/server.key;
        location / { root $work/www; default_type application/json; }
    }
}
CONF
nginx -c "$work/nginx.conf" -p "$work" &
pids+=($!)
for _ in $(seq 1 50); do curl -sk "https://127.0.0.1:$nginx_port/time.json" >/dev/null && break; sleep 0.1; done

# A player for the identity headers.
user=$(curl -s --cacert "$work/tls/ca.pem" -F 'post_data={"dummy":0}' "$origin/user")
user_id=$(echo "$user" | sed -n 's/.*"user_id":"\([^"]*\)".*/\1/p')
access_key=$(echo "$user" | sed -n 's/.*"access_key":"\([^"]*\)".*/\1/p')
[ -n "$user_id" ] && [ -n "$access_key" ] || { echo "server-load: registration failed: $user" >&2; exit 1; }

cat > "$work/post.lua" <<LUA
wrk.method = "POST"
wrk.headers["USER-ID"] = "$user_id"
wrk.headers["ACCESS-KEY"] = "$access_key"
wrk.headers["APP-VERSION"] = "1.0.0"
wrk.headers["PLATFORM"] = "2"
wrk.headers["Content-Type"] = "multipart/form-data; boundary=tobirunebench"
wrk.body = "--tobirunebench\r\nContent-Disposition: form-data; name=\"post_data\"; filename=\"file\"\r\n" ..
           "Content-Type: application/octet-stream\r\n\r\n{}\r\n--tobirunebench--\r\n"
LUA

# Purchases, each a player action of its own: a fresh key per request, per wrk thread.
cp "$work/post.lua" "$work/buy.lua"
cat >> "$work/buy.lua" <<'LUA'
threads = 0
counter = 0
function setup(thread)
    threads = threads + 1
    thread:set("prefix", "bench-" .. threads)
end
function request()
    counter = counter + 1
    wrk.headers["Idempotency-Key"] = prefix .. "-" .. counter
    return wrk.format()
end
LUA
"$server_bin" admin --db "sqlite:$work/db/load.db" grant-coins "$user_id" 2000000000 >/dev/null

echo "machine: $(nproc) cores; wrk -t$threads -c$connections -d$duration; SQLite synchronous=$synchronous" >&2
echo "1/6 nginx ceiling ..." >&2
read -r nginx_rate nginx_p99 < <(run_wrk "https://127.0.0.1:$nginx_port/time.json")
echo "2/6 /time ..." >&2
read -r time_rate time_p99 < <(run_wrk -H "USER-ID: $user_id" -H "ACCESS-KEY: $access_key" \
    -H "APP-VERSION: 1.0.0" -H "PLATFORM: 2" "$origin/time")
echo "3/6 POST /element/1248/1 ..." >&2
read -r post_rate post_p99 < <(run_wrk -s "$work/post.lua" "$origin/element/1248/1")
check=$(curl -s --cacert "$work/tls/ca.pem" -H "USER-ID: $user_id" -H "ACCESS-KEY: $access_key" "$origin/element/1248")
echo "4/6 bare SQLite upsert commit ..." >&2
bare_rate=$(bare_sqlite_rate SqliteUpsertCommit)

echo "5/6 idempotent POST /product_set/1 ..." >&2
read -r buy_rate buy_p99 < <(run_wrk -s "$work/buy.lua" "$origin/product_set/1")
bought=$(curl -s --cacert "$work/tls/ca.pem" -H "USER-ID: $user_id" -H "ACCESS-KEY: $access_key" "$origin/coin")
echo "6/6 bare SQLite two-table purchase commit ..." >&2
bare_buy_rate=$(bare_sqlite_rate SqlitePurchaseCommit)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
echo
printf '%-36s %12s %10s\n' "run" "requests/s" "p99"
printf '%-36s %12s %10s\n' "nginx 100-byte JSON (TLS)" "$nginx_rate" "$nginx_p99"
printf '%-36s %12s %10s\n' "server GET /time" "$time_rate" "$time_p99"
printf '%-36s %12s %10s\n' "server POST /element/1248/1" "$post_rate" "$post_p99"
printf '%-36s %12s %10s\n' "bare SQLite upsert commit" "${bare_rate:-n/a}" "-"
printf '%-36s %12s %10s\n' "server keyed POST /product_set/1" "$buy_rate" "$buy_p99"
printf '%-36s %12s %10s\n' "bare SQLite purchase commit" "${bare_buy_rate:-n/a}" "-"
echo
echo "/time vs nginx:          $(ratio "$time_rate" "$nginx_rate")  (goal >= 0.5)"
echo "element POST vs SQLite:  $(ratio "$post_rate" "${bare_rate:-0}")  (goal >= 0.5)"
echo "keyed purchase vs SQLite: $(ratio "$buy_rate" "${bare_buy_rate:-0}")  (goal >= 0.5)"
echo "element total after the run: $check"
echo "coins after the purchases: $bought"
