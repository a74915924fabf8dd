#!/usr/bin/env bash
# Installs what is missing (including test tools), builds dikto and runs every test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${DIKTO_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh" --tests
"$root/scripts/build.sh"
cd "$build"
ctest --output-on-failure --timeout 600 -j2
# The engine cache's threads again under ThreadSanitizer and AddressSanitizer (builds in
# ./build-tsan and ./build-asan).
DIKTO_SANITIZE=thread "$root/scripts/sanitize-tests.sh"
DIKTO_SANITIZE=address "$root/scripts/sanitize-tests.sh"
