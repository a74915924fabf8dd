#!/bin/sh
# SPDX-License-Identifier: MIT
# Compiles the Win32 layer files, and the Qt-free files with a Windows branch, with MinGW-w64 as a
# syntax and type check: they are built for real only on Windows, so this is the one check they
# get here. Usage: check-win32-layers.sh SRC FILE...
# Exits 77 (skipped) when the cross compiler is not installed.
set -u
compiler=x86_64-w64-mingw32-g++-posix
if ! command -v "$compiler" >/dev/null 2>&1; then
    echo "skipped: $compiler is missing (Debian package g++-mingw-w64-x86-64-posix)"
    exit 77
fi
source_dir=$1
shift
if [ $# -eq 0 ]; then
    echo "no Win32 layer files were found under $source_dir/core" >&2
    exit 1
fi
status=0
for file in "$@"; do
    if "$compiler" -std=c++20 -fsyntax-only -DWIN32_LEAN_AND_MEAN -Wall -Wextra -Werror \
        -I"$source_dir" "$file"; then
        echo "ok: ${file#"$source_dir"/}"
    else
        echo "FAILED: ${file#"$source_dir"/}" >&2
        status=1
    fi
done
exit $status
