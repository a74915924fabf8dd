#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command against Debian's own desktop portal with the KDE GlobalShortcuts backend,
# headless: a private X display (with RECORD), a private session bus without service activation,
# kglobalaccel5, the permission store, xdg-desktop-portal-kde and xdg-desktop-portal, each waited
# for by its bus name. Every run gets a fresh home, so kglobalaccel starts without bindings.
# With DIKTO_KDE_BACKEND_DESKTOP set (for example X-Generic), the KDE back-end starts as outside a
# Plasma session: the portal still offers global shortcuts, but the back-end cannot serve them.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wait-until.sh"

portal=/usr/libexec/xdg-desktop-portal
permission_store=/usr/libexec/xdg-permission-store
kde_portal=$(ls /usr/lib/*/libexec/xdg-desktop-portal-kde 2>/dev/null | head -n1 || true)
for program in Xvfb dbus-daemon kglobalaccel5 gdbus "$portal" "$permission_store" "$kde_portal"; do
    if ! command -v "$program" >/dev/null; then
        echo "with-kde-portal: $program is missing; run scripts/setup.sh --tests" >&2
        exit 1
    fi
done

run=$(mktemp -d /tmp/dikto-kde-portal.XXXXXX)
pids=()
stop_all() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$run"
}
trap stop_all EXIT

mkdir -p "$run/home/.config" "$run/home/.local/share" "$run/home/.cache" "$run/xdg"
chmod 700 "$run/xdg"
export HOME="$run/home" XDG_RUNTIME_DIR="$run/xdg" XDG_CONFIG_HOME="$run/home/.config" \
    XDG_DATA_HOME="$run/home/.local/share" XDG_CACHE_HOME="$run/home/.cache" \
    XDG_CURRENT_DESKTOP=KDE QT_QPA_PLATFORM=xcb MESA_SHADER_CACHE_DISABLE=true
unset WAYLAND_DISPLAY XDG_SESSION_TYPE

Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp -noreset +extension RECORD \
    5>"$run/display" 2>"$run/xvfb.log" &
pids+=($!)
wait_until 5 test -s "$run/display" || { echo "with-kde-portal: no X display" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$run/display")"

dbus-daemon --config-file="$here/private-session-bus.conf" --nofork --nopidfile \
    --print-address=6 6>"$run/bus" 2>"$run/dbus.log" &
pids+=($!)
wait_until 5 test -s "$run/bus" || { echo "with-kde-portal: no session bus" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$run/bus")

owned() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true
}
start_service() {  # start_service BUS_NAME LOG PROGRAM ARGS...
    local name=$1 log=$2
    shift 2
    "$@" >"$run/$log" 2>&1 &
    pids+=($!)
    wait_until 10 owned "$name" || { echo "with-kde-portal: $name did not appear" >&2; cat "$run/$log" >&2; exit 1; }
}
start_service org.kde.kglobalaccel kglobalaccel.log kglobalaccel5
start_service org.freedesktop.impl.portal.PermissionStore store.log "$permission_store" --replace
start_service org.freedesktop.impl.portal.desktop.kde kde-portal.log \
    env XDG_CURRENT_DESKTOP="${DIKTO_KDE_BACKEND_DESKTOP:-KDE}" "$kde_portal"
start_service org.freedesktop.portal.Desktop portal.log "$portal" --verbose
if ! grep -q "providing portal org.freedesktop.portal.GlobalShortcuts" "$run/portal.log"; then
    echo "with-kde-portal: the portal offers no GlobalShortcuts" >&2
    exit 1
fi

"$@"
