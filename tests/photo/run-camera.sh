#!/usr/bin/env bash
# Plays tests/photo/camera.txt from the hub against a fresh local server (through
# tests/hub/run-pages.sh) and keeps its screenshots:
#   tests/photo/run-camera.sh BUILD_DIR SOURCE_DIR [SCREENSHOT_DIR]
# $HOME is a temporary folder, so the saved photo lands in its Pictures/Tobirune; the check fails
# unless exactly one photo was saved there. The screenshots go to SCREENSHOT_DIR (default
# BUILD_DIR/screens/photo).
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
shots=${3:-"$build/screens/photo"}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    "$source/tests/hub/run-pages.sh" "$build" "$source" "$shots" "$source/tests/photo/camera.txt"
saved=$(find "$home/Pictures/Tobirune" -name 'tobirune_*.png' 2>/dev/null | wc -l)
if [ "$saved" -ne 1 ]; then
    echo "run-camera: expected one saved photo, found $saved" >&2
    exit 1
fi
