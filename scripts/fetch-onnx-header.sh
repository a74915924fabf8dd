#!/usr/bin/env bash
# Fetches the ONNX Runtime C API headers, which no npm package ships, from Debian trixie's
# libonnxruntime-dev (headers only) through a private apt index, so the system's own sources stay
# as they are. The package is refused unless its SHA-256 matches the pin. Unpacked to
# $DIKTO_DEPS_DIR/libonnxruntime-dev-<version>/usr/include/onnxruntime.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/common.sh"

package=libonnxruntime-dev
version=1.21.0+dfsg-1
sha256=14f7d959d5deacbcf1504830d4189f91fc67382b399ed9ae9d3aa9c4050ced08
target="$DIKTO_DEPS_DIR/$package-1.21.0"
[[ -f "$target/.verified" ]] && exit 0

apt_dir="$DIKTO_DEPS_DIR/apt-trixie"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$DIKTO_DEPS_DIR/tarballs"
echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian trixie main" \
    >"$apt_dir/sources.list"
apt_options=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o "Dir::Etc::sourceparts=-"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o "Debug::NoLocking=1")
# apt's download user cannot enter a private folder of root's; root then fetches it itself.
[[ $(id -u) -eq 0 ]] && apt_options+=(-o "APT::Sandbox::User=root")

deb="$DIKTO_DEPS_DIR/tarballs/${package}_${version}_amd64.deb"
if [[ ! -f "$deb" ]]; then
    apt-get "${apt_options[@]}" -qq update
    (cd "$DIKTO_DEPS_DIR/tarballs" && apt-get "${apt_options[@]}" -qq download "$package=$version")
fi

verify_sha256 "$deb" "$sha256" "fetch-onnx-header: $package $version" || exit 1

rm -rf "$target.tmp"
dpkg-deb -x "$deb" "$target.tmp"
touch "$target.tmp/.verified"
rm -rf "$target"
mv "$target.tmp" "$target"
