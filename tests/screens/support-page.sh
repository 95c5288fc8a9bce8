#!/usr/bin/env bash
# Screenshots of the support and terms pages in their frame, as a player sees them: the game in
# a window on a virtual display, the page's own window over it. Writes
# build/screens/webview/support-SIZE.png and terms-SIZE.png.
#   tests/screens/support-page.sh [WIDTHxHEIGHT]
set -euo pipefail
cd "$(dirname "$0")/../.."
size=${1:-1280x720}
out=build/screens/webview
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xvfb-run -a -s "-screen 0 ${size}x24" bash -c '
    size=$1 work=$2 out=$3
    build/bin/tobirune --window "$size" --scene DialogGallery --data-dir "$work/data" \
        --script tests/screens/support-page.txt > "$work/log" 2>&1 &
    game=$!
    # Each page is shot a few seconds after the game opened it, once it has drawn.
    shoot() {
        for _ in $(seq 100); do
            grep -q "OpenWebView : $1" "$work/log" && break
            sleep 0.1
        done
        sleep 3
        import -window root "$out/$2-$size.png"
    }
    shoot web/Support.html support
    shoot web/TermsOfService.html terms
    wait "$game" || { cat "$work/log"; exit 1; }
' _ "$size" "$work" "$out"
echo "support-page: $out/support-$size.png $out/terms-$size.png"
