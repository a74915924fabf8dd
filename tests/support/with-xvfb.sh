#!/usr/bin/env bash
# Runs a command on a private Xvfb display and stops the display afterwards.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wait-until.sh"
display_file=$(mktemp)
Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp -noreset 5>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; rm -f "$display_file"' EXIT
wait_until 5 test -s "$display_file" || echo "with-xvfb: Xvfb named no display within 5 s" >&2
export DISPLAY=":$(head -n1 "$display_file")"
export QT_QPA_PLATFORM=xcb
export MESA_SHADER_CACHE_DISABLE=true
"$@"
