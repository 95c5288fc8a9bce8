#!/usr/bin/env bash
# Configures and builds everything into build/ with every core (BUILD_JOBS overrides the count).
# ccache is used when it is installed, so rebuilds of unchanged files are quick. Warnings fail the
# build (WARNINGS_AS_ERRORS=OFF lets a work-in-progress build through).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build_type=${BUILD_TYPE:-RelWithDebInfo}
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DTOBIRUNE_WARNINGS_AS_ERRORS="${WARNINGS_AS_ERRORS:-ON}" "${launcher[@]}" >/dev/null
cmake --build build --parallel "${BUILD_JOBS:-$(nproc)}"
