#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: package_install_test.sh <package.deb> <version> <installed_app_test>
# Installs the package with apt, runs the installed dikto (its version, then the window and a
# dictation through installed_app_test) and the installed dikto-gpu-setup, removes and purges it, and checks that none of its files
# is left. Needs root; exits 77 (skipped) without it. The package is removed again however the
# test ends.
set -euo pipefail
package=$(realpath "$1")
version=$2
installed_app_test=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if [[ $(id -u) -ne 0 ]]; then
    echo "SKIPPED: installing the package with apt needs root; run the tests as root to check it"
    exit 77
fi
# One installation at a time on this machine, whichever build tree runs the test.
exec 9>/run/lock/dikto-package-test.lock
flock --timeout 900 9
if dpkg-query -W -f='${Status}' dikto 2>/dev/null | grep -q ' installed$'; then
    echo "SKIPPED: a dikto package is already installed here; this test would replace it"
    exit 77
fi

work=$(mktemp -d)
# apt's chatter goes to a file, shown only when apt fails.
apt_get() {
    DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@" \
        >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; return 1; }
}
files_list=$work/files
trap 'apt_get purge dikto || true; rm -rf "$work"' EXIT

echo "== apt install $package"
apt_get install --no-install-recommends "$package"
dpkg-query -L dikto >"$files_list"

echo "== /usr/bin/dikto --version"
reported=$(/usr/bin/dikto --version)
if [[ "$reported" != "dikto $version" ]]; then
    echo "FAILED: /usr/bin/dikto --version said \"$reported\", expected \"dikto $version\"" >&2
    exit 1
fi

echo "== dikto-gpu-setup reads the installed pin file and refuses without an NVIDIA driver"
set +e
said=$(PATH=/usr/bin:/bin /usr/bin/dikto-gpu-setup install 2>&1)
code=$?
set -e
if [[ $code -ne 3 || "$said" != *"NVIDIA driver"* ]]; then
    echo "FAILED: dikto-gpu-setup install exited $code: $said" >&2
    exit 1
fi
if ! grep -qx /usr/lib/dikto/libsherpa-onnx-c-api.so "$files_list"; then
    echo "FAILED: the package lacks the Nemotron engine's sherpa-onnx library" >&2
    exit 1
fi

echo "== the installed app on a desktop"
DIKTO_EXECUTABLE=/usr/bin/dikto "$(dirname "$here")/support/with-tray.sh" "$installed_app_test"

echo "== apt remove dikto, then purge"
apt_get remove dikto
apt_get purge dikto
left=()
while IFS= read -r path; do
    # Folders the package shares with others (/usr/bin, /usr/share/applications ...) stay; its
    # own folders and every file go.
    if [[ -e "$path" || -L "$path" ]] && { [[ ! -d "$path" ]] || [[ "$path" == *dikto* ]]; }; then
        left+=("$path")
    fi
done <"$files_list"
if ((${#left[@]})); then
    echo "FAILED: left behind after removal: ${left[*]}" >&2
    exit 1
fi
status=$(dpkg-query -W -f='${Status}' dikto 2>/dev/null || true)
if [[ -n "$status" && "$status" != *not-installed ]]; then
    echo "FAILED: dpkg still holds dikto: $status" >&2
    exit 1
fi
echo "installed, ran and removed without a trace"
