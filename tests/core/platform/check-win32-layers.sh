#!/bin/bash
# SPDX-License-Identifier: MIT
# Compiles every C++ file of the core that a Windows build compiles with MinGW-w64, as a syntax and
# type check: the Win32 layers and the other files are built for real only on Windows, so this is
# the one check they get here. Files that need Qt or another library (its headers are not there
# for MinGW) are skipped by name; a missing header of any other kind fails, since it is a Linux or
# POSIX header that a Windows build would not find either.
# A file whose text and the project's headers are as they were when it last passed or was skipped
# is not compiled again: the outcomes are kept in CACHE, keyed by the compiler, the flags, the file
# and every header under SRC, so a rerun with nothing changed costs a second. Failures are never
# kept.
# Usage: check-win32-layers.sh SRC CACHE FILE...
# Exits 77 (skipped) when the cross compiler is not installed.
set -u
compiler=x86_64-w64-mingw32-g++-posix
if ! command -v "$compiler" >/dev/null 2>&1; then
    echo "skipped: $compiler is missing (Debian package g++-mingw-w64-x86-64-posix)"
    exit 77
fi
source_dir=$1
cache_dir=$2
shift 2
if [ $# -eq 0 ]; then
    echo "no files to check under $source_dir/core" >&2
    exit 1
fi
# Headers of the libraries the core builds against; MinGW has none of them here.
library_header='^(Q[A-Za-z]*|qt6keychain/.*|nlohmann/.*|sqlite3\.h|archive(_entry)?\.h|openssl/.*|curl/.*|onnxruntime.*|whisper\.h|ggml.*|X11/.*|portaudio\.h|spdlog/.*|sherpa-onnx/.*|gtest/.*)$'
flags=(-std=c++20 -DWIN32_LEAN_AND_MEAN -Wall -Wextra -Werror -I"$source_dir")
mkdir -p "$cache_dir"
context=$( {
    "$compiler" --version
    echo "${flags[@]}" "$library_header"
    find "$source_dir" -name '*.h' -print0 | sort -z | xargs -0 sha256sum
} | sha256sum | cut -c1-16)
# Outcomes under other headers, flags or compilers can never be used again.
find "$cache_dir" -type f ! -name "$context-*" -delete
declare -A file_hash
while read -r hash file; do
    file_hash[$file]=$hash
done < <(sha256sum "$@")
status=0
checked=0
skipped=0
for file in "$@"; do
    name=${file#"$source_dir"/}
    key=$context-${file_hash[$file]}
    outcome=
    [[ -f $cache_dir/$key ]] && read -r outcome <"$cache_dir/$key"
    case $outcome in
        ok) echo "ok (unchanged): $name"; checked=$((checked + 1)); continue ;;
        skipped) skipped=$((skipped + 1)); continue ;;
    esac
    if errors=$("$compiler" "${flags[@]}" -fsyntax-only "$file" 2>&1); then
        echo "ok: $name"
        echo ok >"$cache_dir/$key"
        checked=$((checked + 1))
        continue
    fi
    missing=$(sed -n 's/.*fatal error: \(.*\): No such file or directory.*/\1/p' <<<"$errors" | head -1)
    if [[ -n $missing && $missing =~ $library_header ]]; then
        echo skipped >"$cache_dir/$key"
        skipped=$((skipped + 1))
        continue
    fi
    echo "FAILED: $name" >&2
    echo "$errors" >&2
    status=1
done
echo "$checked files checked, $skipped skipped for needing Qt or another library"
exit $status
