#!/usr/bin/env bash
# Starts a private PostgreSQL cluster for the store tests and prints, on standard output, the
# one line `export TOBIRUNE_TEST_POSTGRES=postgresql://...` for `eval`. Messages go to standard
# error. Running it again reuses the running cluster, or starts a stopped one on its earlier port
# when that is free. When PostgreSQL cannot be started it warns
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

source "$(dirname "${BASH_SOURCE[0]}")/free-port.sh"

mkdir -p "$base"
if [ "$(id -u)" -eq 0 ]; then chown postgres:postgres "$base" 2>/dev/null || true; fi

create_cluster() {
    warn "creating a test cluster in $data"
    run_as_owner "$bindir/initdb" -D "$data" -U postgres --auth-local=trust --auth-host=scram-sha-256 \
        -E UTF8 --locale=C.UTF-8 >&2 || fail "initdb failed"
}

psql_admin() { run_as_owner "$bindir/psql" -X -q -h "$base" -p "$port" -U postgres -d postgres "$@"; }

# Starts the cluster unless it runs, and waits until it answers; false when it doesn't.
start_cluster() {
    if ! run_as_owner "$bindir/pg_ctl" -D "$data" status >/dev/null 2>&1; then
        # A cluster started again keeps its port while the port is free, so URLs stay valid.
        port=$(cat "$portfile" 2>/dev/null || true)
        if [ -z "$port" ] || (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            port=$(free_port)
        fi
        echo "$port" > "$portfile.tmp" && mv "$portfile.tmp" "$portfile"
        run_as_owner "$bindir/pg_ctl" -D "$data" -l "$base/server.log" -w -t 30 \
            -o "-c listen_addresses=127.0.0.1 -p $port -k $base -c fsync=on" start >&2 || return 1
    fi
    port=$(cat "$portfile" 2>/dev/null) || return 1
    for _ in $(seq 1 30); do psql_admin -c "select 1" >/dev/null 2>&1 && return 0; sleep 0.5; done
    return 1
}

[ -s "$data/PG_VERSION" ] || create_cluster
if ! start_cluster; then
    # A cluster left behind by a killed run may not come back; it holds only test data, so it
    # is made anew.
    warn "the test cluster in $data did not answer; making it anew"
    run_as_owner "$bindir/pg_ctl" -D "$data" -m immediate stop >/dev/null 2>&1 || true
    # Its port may be what failed (held by another socket), so the new cluster picks afresh.
    rm -rf "$data" "$portfile"
    create_cluster
    start_cluster || fail "the server did not start (see $base/server.log)"
fi

if [ "$(psql_admin -tAc "select 1 from pg_roles where rolname = '$role'")" != "1" ]; then
    psql_admin -c "create role $role login password '$password'" >&2 || fail "cannot create role"
fi
if [ "$(psql_admin -tAc "select 1 from pg_database where datname = '$database'")" != "1" ]; then
    psql_admin -c "create database $database owner $role" >&2 || fail "cannot create database"
fi

echo "export TOBIRUNE_TEST_POSTGRES=postgresql://$role:$password@127.0.0.1:$port/$database"
