#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes a screenshot of every page of the window in English and Swedish, light and dark, on a
# private X display, and copies them into docs/screenshots. Run after scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${DIKTO_BUILD_DIR:-$root/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$root/tests/support/with-xvfb.sh" "$build/bin/translated_window_test")
mkdir -p "$root/docs/screenshots"
cp "$work"/screenshots/*-{en,sv}-{light,dark}.png "$root/docs/screenshots/"
echo "screenshots in $root/docs/screenshots"
