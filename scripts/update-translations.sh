#!/bin/sh
# SPDX-License-Identifier: MIT
# Refreshes the translation sources in data/i18n from the C++ and QML sources.
# Usage: scripts/update-translations.sh [path to lupdate]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${1:-}
if [ -z "$lupdate" ]; then
    if command -v lupdate >/dev/null 2>&1; then
        lupdate=$(command -v lupdate)
    elif [ -x /usr/lib/qt6/bin/lupdate ]; then
        lupdate=/usr/lib/qt6/bin/lupdate
    else
        echo "lupdate not found; install Qt's linguist tools (qt6-l10n-tools)" >&2
        exit 1
    fi
fi

cd "$root"
exec "$lupdate" src ui -locations none -no-obsolete \
    -ts data/i18n/dikto_sv.ts data/i18n/dikto_en.ts
