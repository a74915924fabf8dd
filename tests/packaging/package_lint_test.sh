#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: package_lint_test.sh <package.deb>
# lintian finds no error in the package (its warnings are printed), and the desktop entry and the
# AppStream metainfo it installs pass their validators.
set -euo pipefail
package=$1
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT

status=0
echo "== lintian"
lintian --fail-on error --tag-display-limit 0 "$package" || status=1

dpkg-deb -x "$package" "$unpacked"
echo "== desktop-file-validate"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop || status=1
echo "== appstreamcli validate"
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml || status=1
exit "$status"
