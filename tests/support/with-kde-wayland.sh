#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command inside a headless KDE Plasma Wayland session: KWin on a virtual output, a private
# session bus without service activation, the permission store, xdg-desktop-portal-kde (a Wayland
# client of KWin, which lets it send key events) and xdg-desktop-portal, each waited for by its
# bus name. Every run gets a fresh home. Clients started with QT_QPA_PLATFORM=wayland appear on
# KWin's output; the newest one has the keyboard focus.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wait-until.sh"

kwin=/usr/bin/kwin_wayland
portal=/usr/libexec/xdg-desktop-portal
permission_store=/usr/libexec/xdg-permission-store
kde_portal=$(ls /usr/lib/*/libexec/xdg-desktop-portal-kde 2>/dev/null | head -n1 || true)
for program in dbus-daemon gdbus "$kwin" "$portal" "$permission_store" "$kde_portal"; do
    if ! command -v "$program" >/dev/null; then
        echo "with-kde-wayland: $program is missing; run scripts/setup.sh --tests" >&2
        exit 1
    fi
done
# The KDE portal is a Qt 5 program and needs Qt 5's Wayland platform plugin.
if ! ls /usr/lib/*/qt5/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1; then
    echo "with-kde-wayland: qtwayland5 is missing; run scripts/setup.sh --tests" >&2
    exit 1
fi

run=$(mktemp -d /tmp/dikto-kde-wayland.XXXXXX)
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
    XDG_CURRENT_DESKTOP=KDE XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-dikto \
    QT_QPA_PLATFORM=wayland MESA_SHADER_CACHE_DISABLE=true
unset DISPLAY

dbus-daemon --config-file="$here/private-session-bus.conf" --nofork --nopidfile \
    --print-address=6 6>"$run/bus" 2>"$run/dbus.log" &
pids+=($!)
wait_until 5 test -s "$run/bus" || { echo "with-kde-wayland: no session bus" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$run/bus")

# The installed KWin carries a file capability; where that capability is outside the bounding set
# (containers) it cannot be executed, and a copy without it serves.
if ! "$kwin" --version >/dev/null 2>&1; then
    cp "$kwin" "$run/kwin_wayland"
    kwin="$run/kwin_wayland"
fi

owned() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true
}
start_service() {  # start_service BUS_NAME LOG PROGRAM ARGS...
    local name=$1 log=$2
    shift 2
    "$@" >"$run/$log" 2>&1 &
    pids+=($!)
    wait_until 10 owned "$name" || { echo "with-kde-wayland: $name did not appear" >&2; cat "$run/$log" >&2; exit 1; }
}
# KWin owns the global-shortcut service itself on Wayland.
start_service org.kde.KWin kwin.log "$kwin" --virtual --no-lockscreen --socket wayland-dikto \
    --width 1280 --height 800
start_service org.freedesktop.impl.portal.PermissionStore store.log "$permission_store" --replace
start_service org.freedesktop.impl.portal.desktop.kde kde-portal.log "$kde_portal"
start_service org.freedesktop.portal.Desktop portal.log "$portal" --verbose
if ! grep -q "providing portal org.freedesktop.portal.RemoteDesktop" "$run/portal.log"; then
    echo "with-kde-wayland: the portal offers no RemoteDesktop" >&2
    exit 1
fi

"$@"
