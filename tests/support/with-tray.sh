#!/usr/bin/env bash
# Runs a command on a private session bus with a stand-in tray host and a private X display.
# The registered tray items are listed in $DIKTO_TRAY_ITEMS, the notifications in $DIKTO_NOTES.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wait-until.sh"
if [[ -z "${DIKTO_IN_PRIVATE_BUS:-}" ]]; then
    exec env DIKTO_IN_PRIVATE_BUS=1 dbus-run-session --config-file="$here/private-session-bus.conf" \
        -- "$0" "$@" 2> >(grep -v 'fd limit' >&2)
fi
export DIKTO_TRAY_ITEMS DIKTO_NOTES
DIKTO_TRAY_ITEMS=$(mktemp)
DIKTO_NOTES=$(mktemp)
/usr/bin/python3 "$here/fake_status_notifier_watcher.py" "$DIKTO_TRAY_ITEMS" "$DIKTO_NOTES" \
    >"$DIKTO_TRAY_ITEMS.ready" &
watcher=$!
trap 'kill "$watcher" 2>/dev/null; rm -f "$DIKTO_TRAY_ITEMS" "$DIKTO_NOTES" "$DIKTO_TRAY_ITEMS.ready"' EXIT
wait_until 10 test -s "$DIKTO_TRAY_ITEMS.ready" ||
    echo "with-tray: the stand-in tray host was not on the bus within 10 s" >&2
"$here/with-xvfb.sh" "$@"
