# Helpers of the server load scripts, sourced by bench/server-load.sh and bench/scale-out.sh.

# A TCP port nothing listens on.
free_port() {
    local port
    while :; do
        port=$((20000 + RANDOM % 40000))
        ss -ltn "( sport = :$port )" 2>/dev/null | grep -q ":$port" || { echo "$port"; return; }
    done
}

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
