#!/usr/bin/env bash
# Configures and builds dikto into ./build (or $DIKTO_BUILD_DIR) with Ninja, through the compiler
# cache when there is one (scripts/common.sh).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${DIKTO_BUILD_DIR:-$root/build}
source "$root/scripts/common.sh"
if [[ ! -f "$build/build.ninja" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DDIKTO_DEPS_DIR="$DIKTO_DEPS_DIR" $(compiler_cache_args) "$@" >/dev/null
fi
cmake --build "$build"
