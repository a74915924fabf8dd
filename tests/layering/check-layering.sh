#!/bin/bash
# SPDX-License-Identifier: MIT
# check-layering.sh BUILD_DIR (TARGET HEADER builds|fails)...
# Builds each probe target and checks that it builds or fails as expected, failing for the header's
# absence and not for another reason. Then checks the compiler's record of what the core objects
# actually included: no header of an upper layer.
build_dir=$1
shift
status=0
while (($# >= 3)); do
    target=$1 header=$2 expected=$3
    shift 3
    if output=$(cmake --build "$build_dir" --target "$target" 2>&1); then
        outcome=builds
    else
        outcome=fails
    fi
    if [[ $outcome != "$expected" ]]; then
        echo "FAIL: $target $outcome, expected it to $expected ($header)"
        echo "$output" | tail -20
        status=1
    elif [[ $outcome == fails ]] && ! grep -q "$header: No such file" <<<"$output"; then
        echo "FAIL: $target failed, but not for the absence of $header:"
        echo "$output" | tail -20
        status=1
    else
        echo "ok: $target $outcome"
    fi
done

if [[ -f $build_dir/build.ninja ]]; then
    deps=$(cd "$build_dir" && ninja -t deps | awk '/^src\/core\/CMakeFiles\/dikto_core.dir\// {core=1; next} /^[^ ]/ {core=0} core')
    if [[ -z $deps ]]; then
        echo "FAIL: no recorded dependencies for the core library (build it first)"
        status=1
    elif upward=$(grep -E '/(src|layers/[a-z]+)/(app|tray|dbusapi|cli)/' <<<"$deps"); then
        echo "FAIL: the core library includes upper-layer headers:"
        echo "$upward" | sort -u
        status=1
    else
        echo "ok: the core objects include no upper-layer header"
    fi
fi
exit $status
