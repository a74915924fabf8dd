#!/usr/bin/env bash
# Runs a command against a private headless sway (a wlroots Wayland compositor) and stops the
# compositor afterwards. sway refuses to run as root, so root starts it as "nobody".
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wait-until.sh"
work=$(mktemp -d)
runtime="$work/runtime"
mkdir -m 700 "$runtime"
printf 'xwayland disable\noutput HEADLESS-1 resolution 1024x768\n' >"$work/config"
chmod 755 "$work"
chmod 644 "$work/config"
run_sway=(env -i "XDG_RUNTIME_DIR=$runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1
          WLR_RENDERER=pixman "HOME=$work" "PATH=$PATH" sway -c "$work/config")
if [[ $(id -u) -eq 0 ]]; then
    chown nobody:nogroup "$runtime"
    run_sway=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${run_sway[@]}")
fi
"${run_sway[@]}" >"$work/sway.log" 2>&1 &
sway_pid=$!
trap 'kill "$sway_pid" 2>/dev/null; wait "$sway_pid" 2>/dev/null; rm -rf "$work"' EXIT
wait_until 5 test -S "$runtime/wayland-1" ||
    echo "with-sway: sway opened no Wayland socket within 5 s" >&2
export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-1 XDG_SESSION_TYPE=wayland
unset DISPLAY
"$@"
