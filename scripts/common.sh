# Shared by the set-up and build scripts.
# Pinned npm packages are unpacked here, outside the source tree.
DIKTO_DEPS_DIR=${DIKTO_DEPS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/dikto-build-deps}
export DIKTO_DEPS_DIR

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
