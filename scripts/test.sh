#!/usr/bin/env bash
# Installs what is missing, builds, starts the services the tests need and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/install-deps.sh"
WARNINGS_AS_ERRORS=ON "$root/scripts/build.sh"
if [ -x "$root/scripts/start-postgres.sh" ]; then
    # Exports TOBIRUNE_TEST_POSTGRES for the store tests.
    eval "$("$root/scripts/start-postgres.sh")"
fi
cd build
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
