#!/usr/bin/env bash
# Plays tests/photo/camera.txt against a fresh local server and keeps its screenshots:
#   tests/photo/run-camera.sh BUILD_DIR SOURCE_DIR [SCREENSHOT_DIR]
# Starts tobirune-server on a free loopback port, starts the game on the hub (which joins the
# server and fetches the bundles) and plays the script headless, with $HOME in a temporary
# folder so the saved photo lands in its Pictures/Tobirune. The screenshots go to
# SCREENSHOT_DIR (default BUILD_DIR/screens/photo); the check fails unless a photo was saved.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
shots=${3:-"$build/screens/photo"}
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
work=$(mktemp -d)
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

. "$source/tests/net/local-server.sh"
start_local_server "$build" "$source" "$work" --content "$build/content"

mkdir -p "$work/home"
cd "$shots"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    "$build/bin/tobirune" --headless --scene OutGame --server "$origin" \
    --ca-file "$work/tls/ca.pem" --data-dir "$work/data" --cache-dir "$work/cache" \
    --script "$source/tests/photo/camera.txt"
saved=$(find "$work/home/Pictures/Tobirune" -name 'tobirune_*.png' | wc -l)
if [ "$saved" -ne 1 ]; then
    echo "run-camera: expected one saved photo, found $saved" >&2
    exit 1
fi
