#!/usr/bin/env bash
# Runs a command on a private Xvfb display and stops the display afterwards.
set -euo pipefail
display_file=$(mktemp)
Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp -noreset 5>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; rm -f "$display_file"' EXIT
for _ in $(seq 100); do
    [[ -s "$display_file" ]] && break
    sleep 0.05
done
export DISPLAY=":$(head -n1 "$display_file")"
export QT_QPA_PLATFORM=xcb
export MESA_SHADER_CACHE_DISABLE=true
"$@"
