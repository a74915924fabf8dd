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
