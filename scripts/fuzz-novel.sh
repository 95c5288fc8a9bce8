#!/usr/bin/env bash
# Builds the scenario engine's libFuzzer targets (sheet parser, expression parser) with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs each for N seconds (default 60).
#   scripts/fuzz-novel.sh [SECONDS]
# New inputs go to build-novel-fuzz/corpus/<target>, crashes to build-novel-fuzz/artifacts/.
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${NOVEL_FUZZ_BUILD_DIR:-$root/build-novel-fuzz}"

mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTOBIRUNE_BUILD_FUZZERS=ON -DTOBIRUNE_BUILD_TESTS=OFF -DTOBIRUNE_BUILD_BENCHMARKS=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
    > "$build/configure.log"
cmake --build "$build" --target novel_sheet_fuzz novel_expression_fuzz

mkdir -p "$build/artifacts"
status=0
for target in sheet expression; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    echo "== novel_${target}_fuzz for ${seconds}s"
    "$build/bin/novel_${target}_fuzz" "$corpus" "$root/src/novel/fuzz/corpus/$target" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
        -artifact_prefix="$build/artifacts/${target}-" -print_final_stats=1 || status=$?
done
exit "$status"
