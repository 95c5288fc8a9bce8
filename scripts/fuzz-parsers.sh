#!/usr/bin/env bash
# Builds the libFuzzer targets of what the game and the server read from outside — the
# server's requests (as the API sees them, and raw over HTTP with multipart bodies), the
# client's answers (envelopes, core values, manifests, the bundle map), the bundle reader and
# the save-file loader — with clang and AddressSanitizer (clang 14 cannot build the game's
# coroutines with UndefinedBehaviorSanitizer and coverage together; scripts/test-sanitized.sh
# replays every kept input under it), and runs
# each for SECONDS (default 120) with JOBS parallel jobs (default 2, to leave the machine's
# other cores alone).
#   scripts/fuzz-parsers.sh [SECONDS] [TARGET…]     targets: request http answer bundle save
# New inputs go to build-fuzz/corpus/<target>, crashes to build-fuzz/artifacts/. A crash found
# is fixed and its input copied into the target's fuzz/regressions/<target>/ folder, which the
# ordinary test suite replays (fuzz_regression_tests).
set -euo pipefail
seconds="${1:-120}"
shift || true
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
jobs="${JOBS:-2}"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(request http answer bundle save)

# target → executable and the source folder of its seeds
declare -A program=([request]=server_request_fuzz [http]=server_http_fuzz
    [answer]=client_answer_fuzz [bundle]=bundle_fuzz [save]=save_file_fuzz)
declare -A folder=([request]=src/server/fuzz [http]=src/server/fuzz [answer]=src/game/net/fuzz
    [bundle]=src/engine/assets/fuzz [save]=src/game/save/fuzz)

mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTOBIRUNE_BUILD_FUZZERS=ON -DTOBIRUNE_BUILD_TESTS=OFF -DTOBIRUNE_BUILD_BENCHMARKS=OFF \
    -DTOBIRUNE_BUILD_TOOLS_AND_APPS=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address" \
    >"$build/configure.log"
for target in "${targets[@]}"; do
    [ -n "${program[$target]:-}" ] || { echo "fuzz-parsers: no target '$target'" >&2; exit 2; }
    cmake --build "$build" --parallel "$jobs" --target "${program[$target]}"
done

mkdir -p "$build/artifacts"
status=0
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    seeds=("$root/${folder[$target]}/corpus/$target")
    [ -d "$root/${folder[$target]}/regressions/$target" ] &&
        seeds+=("$root/${folder[$target]}/regressions/$target")
    echo "== ${program[$target]} for ${seconds}s with $jobs jobs"
    (cd "$build" && "$build/bin/${program[$target]}" "$corpus" "${seeds[@]}" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
        -jobs="$jobs" -workers="$jobs" -artifact_prefix="$build/artifacts/${target}-" \
        -print_final_stats=1 >"$build/$target.log" 2>&1) || status=$?
    grep -h "^stat::number_of_executed_units\|^stat::new_units_added" "$build"/fuzz-*.log 2>/dev/null |
        awk -F: '{sum[$3] += $4} END {for (k in sum) printf "   %s %d\n", k, sum[k]}' || true
    rm -f "$build"/fuzz-*.log
done
ls "$build/artifacts" | sed 's/^/artifact: /' || true
exit "$status"
