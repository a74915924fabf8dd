#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: package_bench.sh <build folder>
# The Debian package's size and installed size; as root, also the installed dikto's start-up
# against the minimal Qt Quick window, next to the build tree's, on the current X display. The
# package is installed for the measurement and removed again.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "$1")
package=$(DIKTO_BUILD_DIR=$build "$root/scripts/package.sh" 2>/dev/null)
bytes=$(stat -c %s "$package")
installed_kib=$(dpkg-deb -f "$package" Installed-Size)
awk -v name="$(basename "$package")" -v bytes="$bytes" -v kib="$installed_kib" \
    'BEGIN { printf "package %s: %.1f MiB, installed %.1f MiB\n", name, bytes / 1048576, kib / 1024 }'

if [[ $(id -u) -ne 0 ]]; then
    echo "installed start-up: skipped (installing the package needs root)"
    exit 0
fi
exec 9>/run/lock/dikto-package-test.lock
flock --timeout 900 9
if dpkg-query -W -f='${Status}' dikto 2>/dev/null | grep -q ' installed$'; then
    echo "installed start-up: skipped (a dikto package is already installed here)"
    exit 0
fi
trap 'DEBIAN_FRONTEND=noninteractive apt-get -y -q purge dikto >/dev/null 2>&1 || true' EXIT
DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 install \
    --no-install-recommends "$package" >/dev/null
runs=${DIKTO_STARTUP_RUNS:-9}
echo "installed /usr/bin/dikto:"
"$build/bin/startup_bench" /usr/bin/dikto "$build/bin/minimal_quick_window" "$runs"
echo "build tree for comparison:"
"$build/bin/startup_bench" "$build/bin/dikto" "$build/bin/minimal_quick_window" "$runs"
