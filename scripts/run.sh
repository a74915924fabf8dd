#!/usr/bin/env bash
# Installs what is missing, builds dikto and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
exec "${DIKTO_BUILD_DIR:-$root/build}/bin/dikto" "$@"
