# Shared by the set-up and build scripts.
# Pinned npm packages are unpacked here, outside the source tree.
DIKTO_DEPS_DIR=${DIKTO_DEPS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/dikto-build-deps}
export DIKTO_DEPS_DIR
