#!/usr/bin/env bash
# Starts a private PostgreSQL cluster for the store tests and prints, on standard output, the
# one line `export TOBIRUNE_TEST_POSTGRES=postgresql://...` for `eval`. Messages go to standard
# error. Running it again reuses the running cluster. When PostgreSQL cannot be started it warns
# and prints nothing, and the PostgreSQL tests skip.
set -uo pipefail

warn() { echo "start-postgres: $*" >&2; }
fail() { warn "$*; the PostgreSQL tests will be skipped"; exit 0; }

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -n "$bindir" ] && [ -x "$bindir/initdb" ] || fail "no PostgreSQL server found (Debian package postgresql)"

base=${TOBIRUNE_PG_DIR:-/tmp/tobirune-postgres}
data="$base/data"
portfile="$base/port"
role=tobirune_test
database=tobirune_test
# The test cluster accepts only local connections; the password keeps the URL in the usual form.
password=${TOBIRUNE_PG_PASSWORD:-tobirune_test}

run_as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        id postgres >/dev/null 2>&1 || fail "user 'postgres' is missing"
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

# A port nothing on 127.0.0.1 answers on (bash's /dev/tcp, so no extra tools are needed).
free_port() {
    local port
    for _ in $(seq 1 200); do
        port=$((20000 + RANDOM % 40000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return
        fi
    done
    echo 55432
}

mkdir -p "$base"
if [ "$(id -u)" -eq 0 ]; then chown postgres:postgres "$base" 2>/dev/null || true; fi

if [ ! -s "$data/PG_VERSION" ]; then
    warn "creating a test cluster in $data"
    run_as_owner "$bindir/initdb" -D "$data" -U postgres --auth-local=trust --auth-host=scram-sha-256 \
        -E UTF8 --locale=C.UTF-8 >&2 || fail "initdb failed"
fi

if ! run_as_owner "$bindir/pg_ctl" -D "$data" status >/dev/null 2>&1; then
    port=$(free_port)
    echo "$port" > "$portfile.tmp" && mv "$portfile.tmp" "$portfile"
    run_as_owner "$bindir/pg_ctl" -D "$data" -l "$base/server.log" -w -t 30 \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $base -c fsync=on" start >&2 \
        || fail "the server did not start (see $base/server.log)"
fi
port=$(cat "$portfile" 2>/dev/null) || fail "the port file $portfile is missing"

psql_admin() { run_as_owner "$bindir/psql" -X -q -h "$base" -p "$port" -U postgres -d postgres "$@"; }
for _ in $(seq 1 30); do psql_admin -c "select 1" >/dev/null 2>&1 && break; sleep 0.5; done
psql_admin -c "select 1" >/dev/null 2>&1 || fail "cannot connect to the test cluster"

if [ "$(psql_admin -tAc "select 1 from pg_roles where rolname = '$role'")" != "1" ]; then
    psql_admin -c "create role $role login password '$password'" >&2 || fail "cannot create role"
fi
if [ "$(psql_admin -tAc "select 1 from pg_database where datname = '$database'")" != "1" ]; then
    psql_admin -c "create database $database owner $role" >&2 || fail "cannot create database"
fi

echo "export TOBIRUNE_TEST_POSTGRES=postgresql://$role:$password@127.0.0.1:$port/$database"
