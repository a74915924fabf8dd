#!/bin/sh
# SPDX-License-Identifier: MIT
# Fails when the Swedish catalogue is behind the sources: a text that lupdate finds in src/ or ui/
# without a finished translation, a translated text that no source shows any more, or a translation
# that drops or adds a %1..%9 placeholder.
# Usage: check-catalogue.sh <source dir> [lupdate]
set -eu

script_dir=$(cd "$(dirname "$0")" && pwd)
source_dir=$1
lupdate=${2:-}
if [ -z "$lupdate" ] || [ ! -x "$lupdate" ]; then
    lupdate=$(command -v lupdate || true)
fi
if [ -z "$lupdate" ] && [ -x /usr/lib/qt6/bin/lupdate ]; then
    lupdate=/usr/lib/qt6/bin/lupdate
fi
if [ -z "$lupdate" ]; then
    echo "SKIP: lupdate not found (install Qt's linguist tools, qt6-l10n-tools)"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source_dir/data/i18n/dikto_sv.ts" "$work/dikto_sv.ts"

cd "$source_dir"
if ! "$lupdate" src ui -locations none -ts "$work/dikto_sv.ts" >"$work/lupdate.log" 2>&1; then
    cat "$work/lupdate.log"
    echo "FAIL: lupdate could not read the sources"
    exit 1
fi

status=0
if grep -q 'type="unfinished"' "$work/dikto_sv.ts"; then
    echo "FAIL: texts without a Swedish translation (run scripts/update-translations.sh and translate them):"
    grep -B2 'type="unfinished"' "$work/dikto_sv.ts" | grep '<source>'
    status=1
fi
if grep -q 'type="vanished"\|type="obsolete"' "$work/dikto_sv.ts"; then
    echo "FAIL: translations of texts the sources no longer have (run scripts/update-translations.sh):"
    grep -B2 'type="vanished"\|type="obsolete"' "$work/dikto_sv.ts" | grep '<source>'
    status=1
fi
mismatched=$(awk -f "$script_dir/placeholders.awk" "$work/dikto_sv.ts")
if [ -n "$mismatched" ]; then
    echo "FAIL: translations whose placeholders differ from their source's:"
    echo "$mismatched"
    status=1
fi
if [ "$status" -eq 0 ]; then
    grep 'Found' "$work/lupdate.log"
    echo "PASS: the Swedish catalogue covers every text of the sources"
fi
exit "$status"
