#!/usr/bin/env bash
# Start-up, memory and idle cost of the game beside a peer visual-novel engine (Ren'Py 8 as
# Debian ships it), in one run on this machine. Run by hand; never part of the tests.
#
#   bench/peer-start.sh [BUILD_DIR]        (default: build)
#
# Both sides play a three-line game in an 800x600 window under Xvfb (Mesa's software GL), in a
# clean environment with the sound device off, alternating, RUNS times each after one warm-up
# launch each. Per launch:
#   first_line_s   launch (just before exec) -> the first frame that shows the first line
#   peak_rss_mib   "Maximum resident set size" of /usr/bin/time -v, the program's process only
#   idle_cpu_share CPU seconds per wall second over the IDLE_S seconds after that frame, the
#                  line left on screen untouched
# Ours reads the first two from a driver script (wait-text, timing; bench/peer-start/line.txt).
# Ours runs twice per round: drawing through OpenGL (Mesa's llvmpipe under Xvfb, as the peer
# draws; the ratios are taken on this one), and as a player without a graphics device gets it
# (the window then draws through SDL's software renderer).
# The peer is measured by the kit in RENPY_KIT (default: shared/peers/renpy beside the
# repository, or beside the folder of worktrees it is in). Prints the medians (min-max) of both and our figure over the peer's.
#
# Settings: RUNS (5), IDLE_S (10), RENPY_KIT. Installs renpy, xvfb, xauth, time and patch when
# they are missing (as root, or through sudo).
set -euo pipefail
export LC_ALL=C

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${RUNS:-5}
idle=${IDLE_S:-10}
kit=${RENPY_KIT:-}
if [ -z "$kit" ]; then
    for place in "$root/.." "$root/../.."; do
        kit=$(cd "$place" && pwd)/shared/peers/renpy
        [ -x "$kit/run.sh" ] && break
    done
fi
game_bin="$build/bin/tobirune"
[ -x "$game_bin" ] || { echo "peer-start: build $game_bin first" >&2; exit 1; }
[ -x "$kit/run.sh" ] || { echo "peer-start: no peer kit in $kit (set RENPY_KIT)" >&2; exit 1; }

missing=()
for package in renpy xvfb xauth time patch; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "peer-start: installing ${missing[*]}" >&2
    $sudo apt-get update -q >&2
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends \
        "${missing[@]}" >&2
fi

work=$(mktemp -d /tmp/tobirune-peer-start.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$kit/setup.sh" "$work/peer" >"$work/peer-setup.log" 2>&1 ||
    { cat "$work/peer-setup.log" >&2; exit 1; }

# One launch of ours: prints "first_line_s=S peak_rss_mib=M idle_cpu_share=F". $2 is the SDL
# render driver to ask for ("opengl"), or empty for the game's own choice.
ours() {
    local run=$work/ours-$1-${2:-auto}
    mkdir -p "$run/home"
    printf 'wait-text Novel/Canvas/MessageWindow/Body\ntiming\nwait %s\ntiming\nquit\n' \
        "$idle" >"$run/script.txt"
    # The launch moment is taken just before exec, inside Xvfb, as the peer's kit does.
    SDL_RENDER_DRIVER=${2:-} xvfb-run -a -s '-screen 0 1280x720x24' /usr/bin/time -v -o "$run/time.txt" \
        bash -c 'exec /usr/bin/env -i PATH=/usr/bin:/bin HOME="$1" LANG=C.UTF-8 \
                 DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY-}" SDL_AUDIODRIVER=dummy \
                 ${SDL_RENDER_DRIVER:+SDL_RENDER_DRIVER=$SDL_RENDER_DRIVER} \
                 TOBIRUNE_LAUNCH_TIME="$EPOCHREALTIME" "${@:2}"' _ "$run/home" \
        "$game_bin" --window 800x600 --novel "$root/bench/peer-start/three" --label Start \
        --data-dir "$run/data" --cache-dir "$run/cache" --script "$run/script.txt" \
        >"$run/output.txt" 2>&1 || { tail -n 20 "$run/output.txt" >&2; return 1; }
    awk -v timef="$run/time.txt" '
        BEGIN { n = 0 }
        /^timing / {
            for (i = 2; i <= NF; ++i) { split($i, kv, "="); value[n, kv[1]] = kv[2] }
            ++n
        }
        END {
            while ((getline line < timef) > 0) {
                if (line ~ /Maximum resident set size/) { sub(/.*: */, "", line); rss = line }
            }
            wall = value[1, "since_launch_s"] - value[0, "since_launch_s"]
            cpu = value[1, "cpu_s"] - value[0, "cpu_s"]
            printf "first_line_s=%.3f peak_rss_mib=%.1f idle_cpu_share=%.4f\n",
                value[0, "since_launch_s"], rss / 1024, cpu / wall
        }' "$run/output.txt"
}

# One launch of the peer's three-line game, renamed to the same three figures.
peer() {
    ANCHOR_IDLE_S=$idle "$kit/run.sh" "$work/peer" minimal | sed 's/first_frame_s/first_line_s/'
}

field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }
# "median (min-max)" of the numbers on stdin.
summary() {
    sort -g | awk '{ v[NR] = $1 } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%g (%g-%g)\n", m, v[1], v[NR] }'
}
median() { summary | cut -d' ' -f1; }

echo "peer-start: warm-up launches" >&2
ours warmup opengl >/dev/null
ours warmup >/dev/null
peer >/dev/null
for i in $(seq 1 "$runs"); do
    o=$(ours "$i" opengl)
    a=$(ours "$i")
    p=$(peer)
    echo "run $i  ours (OpenGL): $o  ours (auto): $a  peer: $p" >&2
    echo "$o" >>"$work/ours.txt"
    echo "$a" >>"$work/ours-auto.txt"
    echo "$p" >>"$work/peer.txt"
done

echo "peer-start: $runs runs each, alternating, ${idle}s idle, 800x600 window under Xvfb"
echo "ours: OpenGL through Mesa like the peer; auto: SDL's software renderer (no /dev/dri)"
printf '%-16s %-26s %-26s %-26s %-7s %s\n' figure "ours (OpenGL)" peer "ours (auto)" ratio \
    "ratio (auto)"
ratio() { awk -v a="$(echo "$1" | median)" -v b="$(echo "$2" | median)" \
    'BEGIN { printf "%.3f", a / b }'; }
for figure in first_line_s peak_rss_mib idle_cpu_share; do
    o=$(field "$figure" <"$work/ours.txt")
    a=$(field "$figure" <"$work/ours-auto.txt")
    p=$(field "$figure" <"$work/peer.txt")
    printf '%-16s %-26s %-26s %-26s %-7s %s\n' "$figure" "$(echo "$o" | summary)" \
        "$(echo "$p" | summary)" "$(echo "$a" | summary)" "$(ratio "$o" "$p")" "$(ratio "$a" "$p")"
done
