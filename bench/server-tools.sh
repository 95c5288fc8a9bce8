# Helpers of the server load scripts, sourced by bench/server-load.sh and bench/scale-out.sh.

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/free-port.sh"

# Waits for a server's "listening on ORIGIN" line in FILE and prints ORIGIN (empty after 10 s).
wait_for_origin() {
    for _ in $(seq 1 100); do
        grep -q "listening on" "$1" 2>/dev/null && break
        sleep 0.1
    done
    sed -n 's/^listening on //p' "$1"
}

# Makes DIR/ca.pem and a certificate for 127.0.0.1 and localhost signed by it
# (DIR/server.pem, DIR/server.key), as the server's --dev-tls does.
make_test_tls() {
    local dir=$1
    mkdir -p "$dir"
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 \
        -subj "/CN=tobirune load CA" -keyout "$dir/ca.key" -out "$dir/ca.pem" 2>/dev/null
    openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj "/CN=127.0.0.1" \
        -keyout "$dir/server.key" -out "$dir/server.csr" 2>/dev/null
    printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\n' > "$dir/san.ext"
    openssl x509 -req -in "$dir/server.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca.key" \
        -CAcreateserial -days 2 -extfile "$dir/san.ext" -out "$dir/server.pem" 2>/dev/null
}

# Starts nginx on CONF (in the foreground of a background job) and waits until URL answers.
# Prints nginx's pid.
start_nginx() {
    local conf=$1 url=$2 ca=$3 prefix
    prefix=$(dirname "$conf")
    nginx -c "$conf" -p "$prefix" >/dev/null 2>&1 &
    echo $!
    for _ in $(seq 1 50); do
        curl -s -o /dev/null --cacert "$ca" "$url" && return 0
        sleep 0.1
    done
    return 1
}

# Compares what tobirune-load was acknowledged (EXPECTED, its --expect file) with the PostgreSQL
# database at URL, row by row for every player it knows, and prints the totals; false on any
# difference. WORK holds the files compared.
compare_with_database() {
    local url=$1 expected=$2 work=$3
    psql -X -tA -F' ' "$url" \
        -c "SELECT 'user', user_id FROM users" \
        -c "SELECT 'coins', user_id, coin + coin_free FROM coins" \
        -c "SELECT 'element', user_id, element_id, total FROM elements WHERE total <> 0" \
        -c "SELECT 'core', user_id, second_key, value FROM cores" > "$work/database-all.txt" ||
        return 1
    awk 'NR == FNR { if ($1 == "user") known[$2] = 1; next } known[$2]' \
        "$expected" "$work/database-all.txt" | LC_ALL=C sort > "$work/database.txt"
    LC_ALL=C sort "$expected" > "$work/expected-sorted.txt"
    local users unknown_users
    users=$(grep -c '^user ' "$work/expected-sorted.txt" || true)
    unknown_users=$(( $(grep -c '^user ' "$work/database-all.txt" || true) - users ))
    sum() { awk -v kind="$1" -v field="$2" '$1 == kind { s += $field } END { printf "%d", s }' "$3"; }
    echo "totals in the database: users=$users coins=$(sum coins 3 "$work/database.txt")" \
         "elements=$(sum element 4 "$work/database.txt")" \
         "core_records=$(grep -c '^core ' "$work/database.txt" || true)"
    echo "other accounts in the database (not made by this run, or their answer was lost): $unknown_users"
    if diff "$work/expected-sorted.txt" "$work/database.txt" > "$work/diff.txt"; then
        echo "every acknowledged total matches the database exactly" \
             "($(wc -l < "$work/expected-sorted.txt") rows)"
    else
        echo "the database differs from the acknowledged totals:" >&2
        head -n 20 "$work/diff.txt" >&2
        return 1
    fi
}
