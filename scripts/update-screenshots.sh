#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Refreshes the README's pictures on a private X display, from the real catalogue and a clean
# home with a little use in it (docs/*.png), and a screenshot of every page in English and Swedish,
# light and dark (docs/screenshots/). Run after scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${DIKTO_BUILD_DIR:-$root/build}
shots=$build/tests/app/screenshots
rm -f "$shots"/readme-*.png "$shots"/*-{en,sv}-{light,dark}.png
(cd "$build" && ctest --output-on-failure -R '^(readme_screenshots_test|translated_window_test|unfinished_recordings_card_test)$')
for picture in "$shots"/readme-*.png; do
    name=$(basename "$picture")
    cp "$picture" "$root/docs/${name#readme-}"
done
mkdir -p "$root/docs/screenshots"
cp "$shots"/*-{en,sv}-{light,dark}.png "$root/docs/screenshots/"
echo "pictures in $root/docs and $root/docs/screenshots"
