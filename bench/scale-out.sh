#!/usr/bin/env bash
# Scale-out run: INSTANCES servers on one PostgreSQL behind nginx (deploy/nginx-balancer.conf,
# TLS 1.3) on loopback, many players at once (build/bin/tobirune-load: registrations, core
# posts, element adds, free coins, purchases, adds and purchases under Idempotency-Key), then
# every acknowledged total compared with the database, row by row.
#
#   bench/scale-out.sh [BUILD_DIR]      (default: build)
# Settings: DURATION (30 s), PLAYERS (200), CONNECTIONS (32), INSTANCES (2), THREADS (64 per
# instance), DB_CONNECTIONS (16 per instance), DATABASE_URL (default: $TOBIRUNE_TEST_POSTGRES,
# else a private cluster from scripts/start-postgres.sh in $TOBIRUNE_PG_DIR or
# /tmp/tobirune-scale-postgres), KILL_INSTANCE_AFTER (unset; seconds after which the last
# instance is killed with SIGKILL: nginx sends its share to the others and the players resend
# what went unanswered under the same keys). The run uses a schema of its own and drops it
# afterwards.
# Exits 0 when every total matches and no answer was wrong; 77 when nginx or PostgreSQL is
# missing (a skipped test).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
duration=${DURATION:-30}
players=${PLAYERS:-200}
connections=${CONNECTIONS:-32}
instances=${INSTANCES:-2}
threads=${THREADS:-64}
db_connections=${DB_CONNECTIONS:-16}
source "$root/bench/server-tools.sh"

skip() { echo "scale-out: $*; skipped" >&2; exit 77; }
for tool in nginx psql openssl curl; do
    command -v "$tool" >/dev/null || skip "$tool is missing"
done
for program in tobirune-server tobirune-load; do
    [ -x "$build/bin/$program" ] || { echo "scale-out: build $build/bin/$program first" >&2; exit 1; }
done

base_url=${DATABASE_URL:-${TOBIRUNE_TEST_POSTGRES:-}}
if [ -z "$base_url" ]; then
    eval "$(TOBIRUNE_PG_DIR=${TOBIRUNE_PG_DIR:-/tmp/tobirune-scale-postgres} "$root/scripts/start-postgres.sh")"
    base_url=${TOBIRUNE_TEST_POSTGRES:-}
fi
[ -n "$base_url" ] || skip "no PostgreSQL"

work=$(mktemp -d /tmp/tobirune-scale.XXXXXX)
chmod 755 "$work"  # nginx workers use its temporary folders
schema="load_$(date +%s)_$$"
pids=()
instance_pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    psql -X -q "$base_url" -c "DROP SCHEMA IF EXISTS $schema CASCADE" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

psql -X -q "$base_url" -c "CREATE SCHEMA $schema" >/dev/null || skip "PostgreSQL does not answer"
case $base_url in *\?*) url="$base_url&" ;; *) url="$base_url?" ;; esac
url="${url}options=-csearch_path%3D$schema"

make_test_tls "$work/tls"
lb_port=$(free_port)
origin="https://127.0.0.1:$lb_port"
upstreams=""
for index in $(seq 1 "$instances"); do
    "$build/bin/tobirune-server" serve --listen 127.0.0.1:0 --insecure-http --db "$url" \
        --catalogue "$root/content/server/catalogue.json" --allow-free-coins \
        --access-point "$origin" --client-address-header X-Forwarded-For \
        --threads "$threads" --db-connections "$db_connections" \
        --access-log "$work/access-$index.log" \
        > "$work/instance-$index.out" 2> "$work/instance-$index.log" &
    pids+=($!)
    instance_pids+=($!)
    instance=$(wait_for_origin "$work/instance-$index.out")
    [ -n "$instance" ] || { echo "scale-out: instance $index did not start" >&2; cat "$work/instance-$index.log" >&2; exit 1; }
    upstreams+="server ${instance#http://} max_fails=1 fail_timeout=3s; "
done
sed -e "s|@WORK@|$work|g" -e "s|@LISTEN@|127.0.0.1:$lb_port|g" -e "s|@CERT@|$work/tls/server.pem|g" \
    -e "s|@KEY@|$work/tls/server.key|g" -e "s|@UPSTREAMS@|$upstreams|g" \
    "$root/deploy/nginx-balancer.conf" > "$work/nginx.conf"
nginx_pid=$(start_nginx "$work/nginx.conf" "$origin/healthz" "$work/tls/ca.pem") ||
    { echo "scale-out: nginx did not start" >&2; cat "$work/nginx-error.log" >&2; exit 1; }
pids+=("$nginx_pid")

echo "scale-out: $instances instances behind nginx on $origin, $players players over" \
     "$connections connections for ${duration}s ($(nproc) cores)" >&2
if [ -n "${KILL_INSTANCE_AFTER:-}" ]; then
    (sleep "$KILL_INSTANCE_AFTER"; kill -KILL "${instance_pids[-1]}"
     echo "scale-out: instance $instances killed (SIGKILL) after ${KILL_INSTANCE_AFTER}s" >&2) &
    pids+=($!)
fi
load_status=0
"$build/bin/tobirune-load" --origin "$origin" --ca-file "$work/tls/ca.pem" \
    --catalogue "$root/content/server/catalogue.json" --players "$players" \
    --connections "$connections" --duration "$duration" --expect "$work/expected.txt" |
    tee "$work/load.txt" || load_status=$?

for index in $(seq 1 "$instances"); do
    echo "instance $index answered $(grep -c . "$work/access-$index.log" || true) requests"
done

compare_with_database "$url" "$work/expected.txt" "$work" || exit 1
exit "$load_status"
