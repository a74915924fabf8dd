#!/usr/bin/env bash
# Fetches each pinned npm tarball (the npm lines of scripts/pins.txt) into the cache, refuses it
# unless its SHA-256 matches the pin, and unpacks it to $DIKTO_DEPS_DIR/<name>-<version>/. Already
# unpacked pins are left alone.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/common.sh"
pins=${1:-$DIKTO_PINS}
deps_dir=$DIKTO_DEPS_DIR
mkdir -p "$deps_dir/tarballs"

while read -r kind name version sha256 _; do
    [[ "$kind" == npm ]] || continue
    target="$deps_dir/$name-$version"
    [[ -f "$target/.verified" ]] && continue

    tarball="$deps_dir/tarballs/$name-$version.tgz"
    if [[ ! -f "$tarball" ]]; then
        download=$(mktemp -d "$deps_dir/tarballs/download.XXXXXX")
        (cd "$download" && npm pack --silent --ignore-scripts "$name@$version" >/dev/null)
        mv "$download"/*.tgz "$tarball"
        rm -rf "$download"
    fi

    verify_sha256 "$tarball" "$sha256" "fetch-pins: $name@$version" || exit 1

    rm -rf "$target.tmp"
    mkdir -p "$target.tmp"
    tar -xzf "$tarball" -C "$target.tmp" --no-same-owner --no-same-permissions
    touch "$target.tmp/.verified"
    rm -rf "$target"
    mv "$target.tmp" "$target"
done <"$pins"
