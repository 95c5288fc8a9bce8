#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into its own folder and
# runs the whole test suite there. Any sanitizer report fails the test that caused it. Warnings
# do not stop this build: the plain build (scripts/build.sh) holds the tree to none.
#   scripts/test-sanitized.sh [CTEST ARGUMENTS…]
# SANITIZE_BUILD_DIR (default build-sanitize/), BUILD_JOBS and TEST_JOBS (default 3 each) and
# SANITIZE (default address,undefined) override the defaults; KEEP_BUILD=1 keeps the folder,
# which is otherwise removed after a green run (it takes a few GiB).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SANITIZE_BUILD_DIR:-$root/build-sanitize}
jobs=${BUILD_JOBS:-3}
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOBIRUNE_SANITIZE="${SANITIZE:-address,undefined}" -DTOBIRUNE_WARNINGS_AS_ERRORS=OFF \
    -DTOBIRUNE_BUILD_TESTS=ON -DTOBIRUNE_BUILD_BENCHMARKS=ON \
    "${launcher[@]}" >/dev/null
cmake --build "$build" --parallel "$jobs"

# Leaks are reported too; the first report of any kind ends the program with an error.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/sanitize-leaks.supp:print_suppressions=0}
status=0
(cd "$build" && ctest --output-on-failure --parallel "${TEST_JOBS:-3}" --timeout 1200 "$@") || status=$?
if [ "$status" -eq 0 ] && [ -z "${KEEP_BUILD:-}" ]; then
    rm -rf "$build"
fi
exit "$status"
