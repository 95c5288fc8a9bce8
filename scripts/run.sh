#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game: in a window when a display is there,
# else a short headless smoke run. Extra arguments go to the game
# (e.g. scripts/run.sh --script tests/screens/boot.txt).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"

# --- local game server -------------------------------------------------------------------
# FIXME: start the local game server here (in the background, stopped on exit) once the
# server program and the client's server setting exist.
# ------------------------------------------------------------------------------------------

game="$root/build/bin/tobirune"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$game" "$@"
fi
echo "run: no display; running a short headless start (pass --script FILE to drive it)"
if [ $# -eq 0 ]; then
    exec "$game" --headless --frames 120
fi
exec "$game" --headless "$@"
