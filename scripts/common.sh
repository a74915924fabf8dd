# Shared by the set-up and build scripts.
# Pinned packages (scripts/pins.txt) are unpacked here, outside the source tree.
DIKTO_DEPS_DIR=${DIKTO_DEPS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/dikto-build-deps}
export DIKTO_DEPS_DIR
# The one list of pinned packages; its header describes the format.
DIKTO_PINS=${DIKTO_PINS:-$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/pins.txt}

# pin NAME: prints the pin's line, "<kind> <name> <version> <sha256> [<archive suffix>]"; fails,
# naming the list, when there is no such pin.
pin() {
    local line
    line=$(awk -v name="$1" '!/^#/ && $2 == name' "$DIKTO_PINS")
    if [[ -z "$line" ]]; then
        echo "no pin named $1 in $DIKTO_PINS" >&2
        return 1
    fi
    echo "$line"
}

# pin_dir NAME: where the pin is unpacked, $DIKTO_DEPS_DIR/<name>-<version>.
pin_dir() {
    local line name version
    line=$(pin "$1") || return 1
    read -r _ name version _ <<<"$line"
    echo "$DIKTO_DEPS_DIR/$name-$version"
}

# verify_sha256 FILE EXPECTED WHAT: deletes FILE and fails, naming WHAT, when its digest differs.
verify_sha256() {
    local actual
    actual=$(sha256sum "$1" | cut -d' ' -f1)
    if [[ "$actual" != "$2" ]]; then
        rm -f "$1"
        echo "$3 has SHA-256 $actual, expected $2; refused" >&2
        return 1
    fi
}

# The compiler cache (Debian's ccache) when it is installed: its folder under the user's cache
# folder, and paths inside the checkout made relative so that a fresh clone elsewhere hits what an
# earlier clone compiled. compiler_cache_args prints the CMake launcher arguments, or nothing.
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
# Debug information then names the folder of the clone that compiled an object first.
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
compiler_cache_args() {
    if command -v ccache >/dev/null 2>&1; then
        echo "-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
    fi
}
