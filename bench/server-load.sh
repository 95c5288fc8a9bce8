#!/usr/bin/env bash
# Load benchmark of the game server, run by hand (never by the tests). In one go on this machine,
# every phase run once per round, ROUNDS rounds one after another (so a phase's runs alternate
# with the others' and a passing disturbance touches all alike), medians compared:
#   1. nginx serving a 100-byte JSON file over TLS 1.3 with keep-alive, as our server speaks: the
#      ceiling;
#   2. the server's "/time" with identity headers;
#   3. the server's authenticated "POST /element/1248/1" on SQLite (synchronous=FULL);
#   4. a bare SQLite single-row upsert at the same durability (build/bin/server_bench), one commit
#      per write and, beside it, as many writes per commit as the server's group commit held in
#      (3) (read from its /metrics);
#   5. the server's idempotent "POST /product_set/1" (a fresh Idempotency-Key per request);
#   6. a bare SQLite two-table purchase (coin debit + element upsert), as in (4).
# Goals: (2) >= 0.5 x (1); (3) >= 0.5 x (4); (5) >= 0.5 x (6), against one commit per write.
#
#   bench/server-load.sh [BUILD_DIR]      (default: build)
# Settings: DURATION (10s), CONNECTIONS (32), THREADS (4), SYNCHRONOUS (FULL), ROUNDS (3).
# Needs wrk and nginx (scripts/debian-packages.txt), curl and the built server.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
duration=${DURATION:-10s}
connections=${CONNECTIONS:-32}
threads=${THREADS:-4}
synchronous=${SYNCHRONOUS:-FULL}
rounds=${ROUNDS:-3}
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
    rate=$(echo "$output" | awk '/Requests\/sec:/ {printf "%.0f", $2}')
    p99=$(echo "$output" | awk '$1 == "99%" {
        v = $2 + 0; if ($2 ~ /us$/) v /= 1000; else if ($2 ~ /[0-9]s$/ && $2 !~ /ms$/) v *= 1000
        printf "%.2f", v }')
    local errors
    errors=$(echo "$output" | grep -E "Non-2xx|Socket errors" || true)
    [ -z "$errors" ] || echo "  ($errors)" >&2
    echo "$rate $p99"
}

# Writes per second of one bare SQLite benchmark of server_bench with BATCH writes per commit
# (empty when it is not built).
bare_sqlite_rate() {
    [ -x "$bench_bin" ] || return 0
    TOBIRUNE_BENCH_DIR="$work" TOBIRUNE_BENCH_SYNCHRONOUS="$synchronous" TOBIRUNE_BENCH_BATCH="$2" \
        "$bench_bin" --benchmark_filter="^$1/$2/" --benchmark_min_time=2 2>/dev/null |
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
        ssl_protocols TLSv1.3;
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

# The one TLS version both sides spoke.
tls_version() {
    curl -sv -o /dev/null --cacert "$work/tls/ca.pem" "$1" 2>&1 |
        sed -n 's/.*SSL connection using \(TLSv[0-9.]*\).*/\1/p' | head -n 1
}
echo "machine: $(nproc) cores; wrk -t$threads -c$connections -d$duration; SQLite synchronous=$synchronous;" \
     "$rounds rounds; TLS: nginx $(tls_version "https://127.0.0.1:$nginx_port/time.json")," \
     "server $(tls_version "$origin/time")" >&2

# Group-commit counts of the server: "commits writes".
group_commits() {
    curl -s --cacert "$work/tls/ca.pem" "$origin/metrics" |
        awk '$1 == "tobirune_group_commits_total" {c = $2} $1 == "tobirune_group_commit_writes_total" {w = $2}
             END {print c + 0, w + 0}'
}
# Writes per commit since "commits writes" (whole, at least 1).
batch_since() {
    local now
    now=$(group_commits)
    awk -v before="$1" -v now="$now" 'BEGIN { split(before, b); split(now, n)
        c = n[1] - b[1]; w = n[2] - b[2]; v = (c > 0) ? int(w / c + 0.5) : 1; print (v < 1) ? 1 : v }'
}

declare -A rate p99
record() { rate[$1]+="$2 "; p99[$1]+="$3 "; }
# write_phase NAME BARE_NAME BENCHMARK SCRIPT URL: the server's writes under wrk, the batch its
# group commit reached, and the bare SQLite writes at one per commit and at that batch.
write_phase() {
    local before batch
    before=$(group_commits)
    record "$1" $(run_wrk -s "$4" "$5")
    batch=$(batch_since "$before")
    record "$1_batch" "$batch" -
    record "$2" "$(bare_sqlite_rate "$3" 1)" -
    record "$2_batch" "$(bare_sqlite_rate "$3" "$batch")" -
}
for round in $(seq 1 "$rounds"); do
    echo "round $round/$rounds: nginx, /time, element POST, bare upsert, keyed purchase, bare purchase" >&2
    record nginx $(run_wrk "https://127.0.0.1:$nginx_port/time.json")
    record time $(run_wrk -H "USER-ID: $user_id" -H "ACCESS-KEY: $access_key" \
        -H "APP-VERSION: 1.0.0" -H "PLATFORM: 2" "$origin/time")
    write_phase post bare SqliteUpsertCommit "$work/post.lua" "$origin/element/1248/1"
    write_phase buy bare_buy SqlitePurchaseCommit "$work/buy.lua" "$origin/product_set/1"
done
check=$(curl -s --cacert "$work/tls/ca.pem" -H "USER-ID: $user_id" -H "ACCESS-KEY: $access_key" "$origin/element/1248")
bought=$(curl -s --cacert "$work/tls/ca.pem" -H "USER-ID: $user_id" -H "ACCESS-KEY: $access_key" "$origin/coin")

median() { tr ' ' '\n' <<<"$1" | grep -v '^-\?$' | sort -g | awk '{v[NR] = $1} END { if (NR) print v[int((NR + 1) / 2)]; else print "n/a" }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
row() {
    local runs
    runs=$(printf '%s' "${rate[$2]}" | awk '{ for (i = 1; i <= NF; i++) printf "%10s", $i }')
    printf '%-44s %s %10s %9s\n' "$1" "$runs" "$(median "${rate[$2]}")" "$(median "${p99[$2]}")"
}
echo
printf '%-44s %s %10s %9s\n' "run (requests or writes per second)" \
    "$(for r in $(seq 1 "$rounds"); do printf '%10s' "round $r"; done)" "median" "p99 ms"
row "nginx 100-byte JSON (TLS 1.3)" nginx
row "server GET /time" time
row "server POST /element/1248/1" post
row "  writes per group commit in it" post_batch
row "bare SQLite upsert, 1 per commit" bare
row "bare SQLite upsert, the server's batch" bare_batch
row "server keyed POST /product_set/1" buy
row "  writes per group commit in it" buy_batch
row "bare SQLite purchase, 1 per commit" bare_buy
row "bare SQLite purchase, the server's batch" bare_buy_batch
echo
echo "/time vs nginx:                         $(ratio "$(median "${rate[time]}")" "$(median "${rate[nginx]}")")  (goal >= 0.5)"
echo "element POST vs SQLite, 1 per commit:   $(ratio "$(median "${rate[post]}")" "$(median "${rate[bare]}")")  (goal >= 0.5)"
echo "element POST vs SQLite, same batch:     $(ratio "$(median "${rate[post]}")" "$(median "${rate[bare_batch]}")")"
echo "keyed purchase vs SQLite, 1 per commit: $(ratio "$(median "${rate[buy]}")" "$(median "${rate[bare_buy]}")")  (goal >= 0.5)"
echo "keyed purchase vs SQLite, same batch:   $(ratio "$(median "${rate[buy]}")" "$(median "${rate[bare_buy_batch]}")")"
echo "element total after the runs: $check"
echo "coins after the purchases: $bought"
