#!/usr/bin/env bash
# The guides' examples, run as a reader would run them, so a guide cannot drift from the programs:
#   tests/docs/guides.sh BUILD_DIR SOURCE_DIR
# - every ```driver block of README.md and docs/*.md runs as a headless driver script;
# - every command line of a ```sh block or an indented block that starts with build/bin/ is
#   checked against that program's --help (each --option it uses is listed there), and runs
#   when it can run on its own: headless game runs and the scenario checker;
# - every --option the guides' running text names is listed by some program's --help.
# Runs happen in a scratch folder whose build/, content/ and tests/ lead to the real ones, with
# a scratch home, so nothing is written into the tree or the user's folders.
set -uo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run" "$work/home" "$work/build"
ln -s "$build/bin" "$work/build/bin"
ln -s "$build/content" "$work/build/content"
ln -s "$source/content" "$work/run/content"
ln -s "$source/tests" "$work/run/tests"
ln -s "$work/build" "$work/run/build"

guides=("$source/README.md" "$source"/docs/*.md)
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}
run() {
    (cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME -u XDG_CACHE_HOME \
        HOME="$work/home" "$@")
}

declare -A help
for program in tobirune tobirune-server tobirune-novel-check tobirune-load; do
    help[$program]=$("$build/bin/$program" --help 2>&1)
done

# Driver scripts.
for guide in "${guides[@]}"; do
    awk -v out="$work/script" '
        /^```driver[ \t]*$/ { n++; file = out "-" n ".txt"; inside = 1; next }
        /^```/ { inside = 0; next }
        inside { print > file }
    ' "$guide"
done
for script in "$work"/script-*.txt; do
    [ -e "$script" ] || continue
    if ! output=$(run "$build/bin/tobirune" --headless --script "$script" 2>&1); then
        fail "the driver example $(head -n 1 "$script") does not run:"
        echo "$output" | grep -v '^\[info\]' | tail -5 >&2
    fi
done

# Command lines: joined over trailing backslashes, comments dropped.
for guide in "${guides[@]}"; do
    awk '
        /^```sh[ \t]*$/ { fenced = 1; next }
        /^```/ { fenced = 0; next }
        {
            line = $0
            if (!fenced) { if (line !~ /^    /) { joined = ""; next } sub(/^    /, "", line) }
            if (joined != "") { line = joined " " line; joined = "" }
            if (line ~ /\\$/) { sub(/\\$/, "", line); joined = line; next }
            sub(/[ \t]+#.*$/, "", line)
            sub(/^[ \t]+/, "", line)
            if (line ~ /^build\/bin\//) print line
        }
    ' "$guide" | while read -r -a words; do
        program=${words[0]#build/bin/}
        if [ ! -x "$build/bin/$program" ]; then
            echo "FAILED: $(basename "$guide"): no program build/bin/$program" >&2
            echo x >>"$work/failed"
            continue
        fi
        # Benchmarks and tools beside these programs are only looked for.
        [ -n "${help[$program]+set}" ] || continue
        for word in "${words[@]}"; do
            if [[ "$word" == --* ]] && ! grep -q -- "${word%%=*}" <<<"${help[$program]}"; then
                echo "FAILED: $(basename "$guide"): $program --help does not list $word" >&2
                echo x >>"$work/failed"
            fi
        done
        runnable=0
        [ "$program" = tobirune-novel-check ] && runnable=1
        [ "$program" = tobirune ] && [[ " ${words[*]} " == *" --headless "* ]] && runnable=1
        if [ $runnable = 1 ] && ! output=$(run "${words[@]}" 2>&1 </dev/null); then
            echo "FAILED: $(basename "$guide"): this example fails: ${words[*]}" >&2
            echo "$output" | grep -v '^\[info\]' | tail -5 >&2
            echo x >>"$work/failed"
        fi
    done
done
[ -e "$work/failed" ] && failures=$((failures + $(wc -l <"$work/failed")))

# Options the guides name in running text (`--data-dir DIR`); other tools' options appear only
# inside their command lines.
all_help="${help[*]}"
for option in $(grep -ohE -- '`--[a-z][a-z-]*' "${guides[@]}" | tr -d '`' | sort -u); do
    grep -q -- "$option" <<<"$all_help" || fail "no program's --help lists $option"
done

exit $((failures > 0))
