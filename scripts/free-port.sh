# Sourced by the scripts that start servers on fixed ports (nginx, PostgreSQL).

# True when some TCP socket on this machine uses PORT locally: a listener, or a connection whose
# own end is PORT (those make a bind to it fail just the same). Connections closing (TIME-WAIT)
# do not count: nginx and PostgreSQL bind over them. Without ss, only listeners on 127.0.0.1
# are seen.
port_in_use() {
    local port=$1
    if command -v ss >/dev/null; then
        [ -n "$(ss -Htan exclude time-wait "( sport = :$port )" 2>/dev/null)" ]
    else
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null
    fi
}

# A TCP port nothing uses, below the kernel's range for outgoing connections and for
# listeners on port 0, so no other program is handed it while ours is being started (or
# restarted). Prints 55432 when none is found.
free_port() {
    local low=32768 high=60999 first=20000 count port
    read -r low high < /proc/sys/net/ipv4/ip_local_port_range 2>/dev/null || true
    if [ "$low" -gt $((first + 1000)) ]; then
        count=$((low - first))
    else
        first=$((high + 1)) count=$((65535 - high))
    fi
    for _ in $(seq 1 200); do
        port=$((first + RANDOM % count))
        port_in_use "$port" || { echo "$port"; return; }
    done
    echo 55432
}
