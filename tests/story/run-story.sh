#!/usr/bin/env bash
# Plays the story from the prologue through the route choice into the first chapter against a
# fresh local server, headless, and keeps the screenshots in story/ of the working folder:
#   tests/story/run-story.sh BUILD_DIR SOURCE_DIR [SCRIPT]
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
script=${3:-$source/tests/story/story.txt}
. "$source/tests/net/local-server.sh"
start_local_world "$build" "$source" --content "$build/content"

"$build/bin/tobirune" --headless --scene Prologue --server "$origin" --ca-file "$work/tls/ca.pem" \
    --data-dir "$work/data" --cache-dir "$work/cache" --content-dir "$build/content" \
    --script "$script"
