#!/usr/bin/env bash
# Fetches the ONNX Runtime C API headers, which no npm package ships, from Debian trixie's
# libonnxruntime-dev (headers only) through a private apt index, so the system's own sources stay
# as they are; the archive is the one the system's own apt sources name, with only the suite
# changed. The package is refused unless its SHA-256 matches its pin in scripts/pins.txt. Unpacked
# to $DIKTO_DEPS_DIR/libonnxruntime-dev-<version>/usr/include/onnxruntime.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/common.sh"

package=libonnxruntime-dev
pin_line=$(pin "$package")
read -r _ _ upstream_version sha256 archive_suffix <<<"$pin_line"
version=$upstream_version$archive_suffix
target=$(pin_dir "$package")
[[ -f "$target/.verified" ]] && exit 0

# The Debian archive this machine already uses (a local mirror or a caching proxy included): the
# URI of its first enabled "deb" source for the release's own suite with the main component.
system_debian_archive() {
    local codename list parts file
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
    for file in "$list" "$parts"*.list; do
        if [[ -f "$file" ]]; then sed -e 's/\[[^]]*\]//' "$file"; fi
    done | awk -v codename="$codename" '
        $1 == "deb" && $2 !~ /^cdrom:/ && $3 == codename {
            for (i = 4; i <= NF; i++) if ($i == "main") { print $2; exit }
        }'
    for file in "$parts"*.sources; do
        [[ -f "$file" ]] || continue
        # deb822 stanzas: fields are case-insensitive, values may continue on indented lines.
        awk -v codename="$codename" '
            function check(  n, i, uris, suites, components, ok) {
                if (found) return
                if (tolower(field["enabled"]) ~ /^[ \t]*(no|false)[ \t]*$/) return
                if (!(" " field["types"] " " ~ / deb /)) return
                n = split(field["suites"], suites, " "); ok = 0
                for (i = 1; i <= n; i++) if (suites[i] == codename) ok = 1
                if (!ok) return
                n = split(field["components"], components, " "); ok = 0
                for (i = 1; i <= n; i++) if (components[i] == "main") ok = 1
                if (!ok) return
                n = split(field["uris"], uris, " ")
                for (i = 1; i <= n; i++) if (uris[i] !~ /^cdrom:/) { print uris[i]; found = 1; exit }
            }
            /^#/ { next }
            /^[ \t]*$/ { check(); delete field; key = ""; next }
            /^[ \t]/ { if (key != "") field[key] = field[key] " " $0; next }
            { key = tolower(substr($0, 1, index($0, ":") - 1)); field[key] = substr($0, index($0, ":") + 1) }
            END { check() }' "$file"
    done
}

archive=$(system_debian_archive)
archive=${archive%%$'\n'*}
if [[ -z "$archive" ]]; then
    echo "fetch-onnx-header: no enabled apt source for Debian's main archive found in /etc/apt;" \
        "add the archive or mirror this machine uses (Types: deb, Suites: <release>, Components: main)" >&2
    exit 1
fi

apt_dir="$DIKTO_DEPS_DIR/apt-trixie"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$DIKTO_DEPS_DIR/tarballs"
# Same archive, another suite; apt's own configuration (proxy settings included) still applies.
echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $archive trixie main" \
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
