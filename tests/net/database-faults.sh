#!/usr/bin/env bash
# The server on a PostgreSQL of its own that fails under it, while players keep writing:
#   tests/net/database-faults.sh BUILD_DIR SOURCE_DIR
# 1. the cluster stopped and started again mid-run: while it is down every request is answered
#    at once with result -1 and /healthz says 503; afterwards the server reconnects by itself,
#    the same keyed request goes through once, and every acknowledged write is in the database;
# 2. another session holding a player's row lock: that player's purchase fails within the
#    database timeout while another player's goes through meanwhile;
# 3. every database backend of the server stopped (SIGSTOP) mid-run: requests fail within the
#    timeout or go through on new connections, and nothing acknowledged is lost.
# Needs the PostgreSQL server programs and, as root, the user postgres; otherwise exits 77.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
source "$source/bench/server-tools.sh"

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -n "$bindir" ] && command -v psql >/dev/null || { echo "no PostgreSQL; skipped"; exit 77; }
if [ "$(id -u)" -eq 0 ]; then id postgres >/dev/null 2>&1 || { echo "no user postgres; skipped"; exit 77; }; fi

work=$(mktemp -d /tmp/tobirune-db-faults.XXXXXX)
chmod 755 "$work"
pg="$work/pg"
as_owner() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
server_pid=""
cleanup() {
    [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
    jobs -p | xargs -r kill 2>/dev/null || true
    wait 2>/dev/null || true
    as_owner "$bindir/pg_ctl" -D "$pg/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
# What the server logged is shown with a failure: it says which statements waited and why.
fail() {
    echo "FAILED: $*" >&2
    [ ! -s "$work/server.log" ] || { echo "the server's log ends with:" >&2; tail -n 30 "$work/server.log" >&2; }
    exit 1
}

# The suite's own cluster (in the environment) must not stand in for this one: the drills stop
# and start the cluster in $pg, so a failed start here has to show as one.
unset TOBIRUNE_TEST_POSTGRES
eval "$(TOBIRUNE_PG_DIR=$pg "$source/scripts/start-postgres.sh" 2>"$work/start.log")"
url=${TOBIRUNE_TEST_POSTGRES:-}
[ -n "$url" ] || { cat "$work/start.log"; echo "PostgreSQL did not start; skipped"; exit 77; }

"$build/bin/tobirune-server" serve --listen 127.0.0.1:0 --dev-tls "$work/tls" --db "$url" \
    --catalogue "$source/content/server/catalogue.json" --allow-free-coins --db-timeout 1 \
    --access-log off > "$work/server.out" 2> "$work/server.log" &
server_pid=$!
origin=$(wait_for_origin "$work/server.out")
[ -n "$origin" ] || { cat "$work/server.log"; fail "the server did not start"; }
ca="$work/tls/ca.pem"

# A player of the script's own, for requests sent by hand.
register() {
    { curl -s --cacert "$ca" -F 'post_data={"dummy":0}' "$origin/user"; echo; } |
        sed -n 's/.*"user_id":"\([^"]*\)".*"access_key":"\([^"]*\)".*/\1 \2/p'
}
read -r user key < <(register)
[ -n "$user" ] || fail "registration failed"
# call METHOD PATH [IDEMPOTENCY_KEY] [USER KEY]: prints "RESULT SECONDS".
call() {
    local method=$1 path=$2 idem=${3:-} who=${4:-$user} secret=${5:-$key} args=()
    [ -z "$idem" ] || args+=(-H "Idempotency-Key: $idem")
    [ "$method" = PUT ] && args+=(-X PUT -d '{}') || args+=(-F 'post_data={}')
    { curl -s --cacert "$ca" -H "USER-ID: $who" -H "ACCESS-KEY: $secret" "${args[@]}" \
        -w ' %{time_total}' "$origin$path"; echo; } | sed -n 's/.*"result":\(-\?[0-9]*\).* \([0-9.]*\)$/\1 \2/p'
}

echo "1. PostgreSQL stopped and started while players write"
"$build/bin/tobirune-load" --origin "$origin" --ca-file "$ca" \
    --catalogue "$source/content/server/catalogue.json" --players 20 --connections 4 \
    --duration 6 --settle 30 --expect "$work/expected.txt" > "$work/load.txt" 2>&1 &
load_pid=$!
sleep 2
as_owner "$bindir/pg_ctl" -D "$pg/data" -m fast -w stop >/dev/null
health=$(curl -s -o /dev/null -w '%{http_code}' --cacert "$ca" "$origin/healthz")
[ "$health" = 503 ] || fail "/healthz answered $health while the database was down"
read -r result seconds < <(call POST /element/1248/5 restart-drill-1)
[ "$result" = -1 ] || fail "a write while the database was down answered result $result"
awk -v s="$seconds" 'BEGIN { exit !(s < 1.5) }' || fail "the refusal took ${seconds}s"
curl -s --cacert "$ca" -H "USER-ID: $user" -H "ACCESS-KEY: $key" -F 'post_data={}' \
    "$origin/element/1248/5" | grep -q "database cannot be reached" ||
    fail "the refusal does not say the database cannot be reached"
echo "   down: /healthz 503, a write answered result -1 in ${seconds}s"
sleep 1
unset TOBIRUNE_TEST_POSTGRES
eval "$(TOBIRUNE_PG_DIR=$pg "$source/scripts/start-postgres.sh" 2>>"$work/start.log")"
[ "${TOBIRUNE_TEST_POSTGRES:-}" = "$url" ] || fail "the cluster came back elsewhere: ${TOBIRUNE_TEST_POSTGRES:-}"
read -r result _ < <(call POST /element/1248/5 restart-drill-1)
[ "$result" = 0 ] || fail "the same write after the restart answered result $result"
read -r result _ < <(call POST /element/1248/5 restart-drill-1)
[ "$result" = 0 ] || fail "its repeat answered result $result"
total=$(psql -X -tA "$url" -c "SELECT total FROM elements WHERE user_id = '$user' AND element_id = 1248")
[ "$total" = 5 ] || fail "the keyed write after the restart made $total, not 5"
[ "$(curl -s --cacert "$ca" "$origin/healthz")" = ok ] || fail "/healthz is not ok after the restart"
wait "$load_pid" || { cat "$work/load.txt"; fail "the load client saw wrong or unanswered actions"; }
cat "$work/load.txt"
grep -q 'unknown=[1-9]\|transport=[1-9]' "$work/load.txt" || fail "the players never met the outage"
compare_with_database "$url" "$work/expected.txt" "$work" || fail "acknowledged writes were lost"

echo "2. another session holds a player's row lock"
read -r other other_key < <(register)
"$build/bin/tobirune-server" admin --db "$url" grant-coins "$user" 1000 >/dev/null
"$build/bin/tobirune-server" admin --db "$url" grant-coins "$other" 1000 >/dev/null
# The lock is held until the script lets it go, and the purchase is sent only once it is held,
# however slowly the holder's session starts.
PGAPPNAME=tobirune-lock-drill psql -X -q "$url" -c "BEGIN" \
    -c "SELECT coin FROM coins WHERE user_id = '$user' FOR UPDATE" -c "SELECT pg_sleep(100)" \
    >/dev/null 2>&1 &
holder_pid=$!
holding="SELECT count(*) FROM pg_stat_activity WHERE application_name = 'tobirune-lock-drill'
         AND state = 'active' AND query LIKE '%pg_sleep%'"
for _ in $(seq 1 100); do
    [ "$(psql -X -tA "$url" -c "$holding")" = 1 ] && break
    sleep 0.1
done
[ "$(psql -X -tA "$url" -c "$holding")" = 1 ] || fail "the other session never took the row lock"
call POST /product_set/1 lock-drill-1 > "$work/locked.txt" &
locked_pid=$!
sleep 0.2
read -r result seconds < <(call POST /product_set/1 lock-drill-2 "$other" "$other_key")
[ "$result" = 0 ] || fail "another player's purchase answered $result while the lock was held"
awk -v s="$seconds" 'BEGIN { exit !(s < 1) }' || fail "another player's purchase took ${seconds}s"
wait "$locked_pid"
psql -X -q "$url" -c "SELECT pg_terminate_backend(pid) FROM pg_stat_activity
                      WHERE application_name = 'tobirune-lock-drill'" >/dev/null
wait "$holder_pid" || true
read -r result seconds < "$work/locked.txt"
[ "$result" = -1 ] || fail "the locked player's purchase answered $result"
awk -v s="$seconds" 'BEGIN { exit !(s < 3) }' || fail "the locked player's purchase took ${seconds}s"
echo "   the locked purchase failed in ${seconds}s; the other player's went through meanwhile"
coins=$(psql -X -tA "$url" -c "SELECT coin FROM coins WHERE user_id = '$user'")
[ "$coins" = 1000 ] || fail "the failed purchase changed the coins to $coins"
echo "3. every backend of the server stops answering while players write"
stopped=$(psql -X -tA "$url" -c "SELECT pid FROM pg_stat_activity WHERE application_name = 'tobirune-server'")
[ -n "$stopped" ] || fail "the server holds no database connection"
if [ "$(id -u)" -ne 0 ]; then
    echo "   skipped: stopping PostgreSQL backends needs root"
else
    "$build/bin/tobirune-load" --origin "$origin" --ca-file "$ca" \
        --catalogue "$source/content/server/catalogue.json" --players 20 --connections 4 \
        --duration 5 --settle 30 --seed 2 --expect "$work/expected-stopped.txt" > "$work/load-stopped.txt" 2>&1 &
    load_pid=$!
    sleep 1
    stopped=$(psql -X -tA "$url" -c "SELECT pid FROM pg_stat_activity WHERE application_name = 'tobirune-server'")
    # A backend that ended since the query is no longer there to stop.
    paused=""
    for pid in $stopped; do kill -STOP "$pid" 2>/dev/null && paused+=" $pid"; done
    [ -n "$paused" ] || fail "no backend of the server was left to stop"
    # The server gives the silent connections up and serves over new ones. A request meets at
    # most one silent connection: the --db-timeout and the second of grace the server gives it, 2 s;
    # the rest of the limit is room for a loaded machine.
    read -r result seconds < <(call PUT /coin/free/10 stop-drill-1)
    kill -CONT $paused
    awk -v s="$seconds" 'BEGIN { exit !(s < 4) }' || fail "a request took ${seconds}s while the backends were stopped"
    echo "   while $(wc -w <<<"$paused") backends were stopped, a write answered result $result in ${seconds}s"
    wait "$load_pid" || { cat "$work/load-stopped.txt"; fail "the load client saw wrong or unanswered actions"; }
    cat "$work/load-stopped.txt"
    compare_with_database "$url" "$work/expected-stopped.txt" "$work" || fail "acknowledged writes were lost"
fi
echo "database faults: all held"
