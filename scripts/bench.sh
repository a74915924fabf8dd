#!/usr/bin/env bash
# Installs what is missing, builds dikto and runs the benchmarks on a private X display.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${DIKTO_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh" --tests
"$root/scripts/build.sh"
export MESA_SHADER_CACHE_DISABLE=true
cd "$build"
"$root/tests/support/with-xvfb.sh" bin/startup_bench bin/dikto bin/minimal_quick_window
"$root/tests/support/with-xvfb.sh" bin/delivery_bench bin/dikto_text_sink
