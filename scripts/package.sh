#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds dikto (scripts/build.sh) and makes the Debian package dikto_<version>_<arch>.deb from it
# in the build folder; prints the package's path. Install it with
#   sudo apt install ./build/dikto_<version>_amd64.deb
# With --no-build it packages what the build folder already holds, leaving the build tree as it
# is (the tests run it so while other tests read the build tree). DIKTO_PACKAGE_COMPRESSION (gzip,
# xz; default xz) chooses how the contents are compressed: the tests take gzip, which is quicker
# and changes nothing they check.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${DIKTO_BUILD_DIR:-$root/build}
[[ "${1:-}" == "--no-build" ]] || "$root/scripts/build.sh" >&2
cd "$build"
cpack --config CPackConfig.cmake -B "$build" \
    -D CPACK_DEBIAN_COMPRESSION_TYPE="${DIKTO_PACKAGE_COMPRESSION:-xz}" >&2
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' CPackConfig.cmake)
package="$build/dikto_${version}_$(dpkg --print-architecture).deb"
if [[ ! -f "$package" ]]; then
    echo "package.sh: cpack did not make $package" >&2
    exit 1
fi
echo "$package"
