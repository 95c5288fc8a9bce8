#!/usr/bin/env bash
# The game program's command line as a newcomer types it, typos and wrong folders included:
#   tests/cli/tobirune.sh BUILD_DIR SOURCE_DIR
# Each case runs build/bin/tobirune headless in a scratch home and checks the exit code and a
# sentence of its output.
set -uo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'a file, not a folder\n' >"$work/file"
printf 'frames 1\nfly away\n' >"$work/bad.txt"
demo="$source/content/scenario/demo"

failures=0
# exit code | text expected in the output | arguments (DIR: the scratch folder, DEMO: the demo)
while IFS='|' read -r code expected arguments; do
    code=$(echo $code)
    [ -z "$code" ] || [ "${code:0:1}" = "#" ] && continue
    expected=$(echo "$expected" | sed -e 's/^ *//' -e 's/ *$//' -e "s|DIR|$work|g")
    read -r -a args <<<"$(echo "$arguments" | sed -e "s|DIR|$work|g" -e "s|DEMO|$demo|g")"
    output=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME -u XDG_CACHE_HOME \
        HOME="$work/home" "$build/bin/tobirune" --headless --frames 1 "${args[@]}" 2>&1)
    got=$?
    if [ "$got" != "$code" ] || [[ "$output" != *"$expected"* ]]; then
        echo "FAILED: tobirune ${args[*]}: exit $got (wanted $code), wanted to read: $expected" >&2
        echo "$output" | grep -v '^\[info\]' | head -5 >&2
        failures=$((failures + 1))
    fi
done <<'CASES'
2 | --content-dir DIR/nope does not exist           | --content-dir DIR/nope
2 | --content-dir DIR holds no game content          | --content-dir DIR
2 | cannot make the save folder DIR/file/data        | --data-dir DIR/file/data
2 | cannot make the cache folder DIR/file/cache      | --cache-dir DIR/file/cache
2 | --data-dir needs a value, not the option --cache-dir | --data-dir --cache-dir DIR/cache
2 | --script: there is no file DIR/nope.txt          | --script DIR/nope.txt
2 | --ca-file: there is no file DIR/nope.pem         | --ca-file DIR/nope.pem
2 | no scene named 'Nope'; the scenes are            | --scene Nope
2 | no label 'Strat' (did you mean 'Start'?); its labels are Start, Choose | --novel DEMO --label Strat
2 | plays a scenario folder on its own; leave out --scene | --novel DEMO --scene Boot
# A script that does not parse names its file once, then the line.
1 | tobirune: script DIR/bad.txt: line 2: unknown command 'fly' | --script DIR/bad.txt
0 | one of                                           | --help
0 | NetDebug                                         | --help
CASES
exit $((failures > 0))
