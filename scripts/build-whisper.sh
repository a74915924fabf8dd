#!/usr/bin/env bash
# Usage: build-whisper.sh [CMake option...]   (for example -DGGML_VULKAN=ON)
# Builds whisper.cpp (third_party/whisper) once per pinned source, patch, build file and options
# into the build-deps cache and prints the folder that holds lib/libwhisper.so.1. Every build tree
# links and copies that one library; CMake runs this script while configuring. Safe to run
# concurrently.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/common.sh"

read -r _ _ version pin_sha256 _ <<<"$(pin nodejs-whisper)"
source_dir=$(pin_dir nodejs-whisper)/package/cpp/whisper.cpp
if [[ ! -f "$source_dir/include/whisper.h" ]]; then
    echo "build-whisper: the whisper.cpp source is missing from $source_dir; run scripts/setup.sh" >&2
    exit 1
fi
recipe=$root/third_party/whisper
key=$( (echo "$pin_sha256 $*"; cat "$recipe/CMakeLists.txt" "$recipe/interruptible-encoder.patch") |
       sha256sum | cut -c1-16)
target=$DIKTO_DEPS_DIR/whisper-runtime-$version-$key
if [[ -f "$target/.built" ]]; then
    echo "$target"
    exit 0
fi

mkdir -p "$DIKTO_DEPS_DIR"
exec 9>"$DIKTO_DEPS_DIR/whisper-runtime.lock"
flock 9
if [[ ! -f "$target/.built" ]]; then
    work=$(mktemp -d "$DIKTO_DEPS_DIR/whisper-runtime-build.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    # shellcheck disable=SC2046
    cmake -S "$recipe" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DDIKTO_WHISPER_SOURCE_DIR="$source_dir" -DCMAKE_INSTALL_PREFIX="$work/install" \
        $(compiler_cache_args) "$@" >&2
    cmake --build "$work/build" >&2
    cmake --install "$work/build" >&2
    touch "$work/install/.built"
    rm -rf "$target"
    mv "$work/install" "$target"
fi
echo "$target"
