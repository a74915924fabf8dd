#!/bin/bash
# SPDX-License-Identifier: MIT
# check-layering.sh BUILD_DIR (TARGET HEADER builds|fails)...
# Builds each probe target and checks that it builds or fails as expected, failing for the header's
# absence and not for another reason. Then checks the compiler's record of what the core objects
# actually included: no header of an upper layer, and within the core no header of a later part
# (base, then speech, then desktop; the feature folders of each in DIKTO_CORE_*_FEATURES).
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

# object_dependencies TARGET: the headers the compiler recorded for the objects of one target.
object_dependencies() {
    (cd "$build_dir" && ninja -t deps) |
        awk -v dir="src/core/CMakeFiles/$1.dir/" 'index($0, dir) == 1 {inside=1; next} /^[^ ]/ {inside=0} inside'
}

# no_includes_of PART FEATURES...: fails when the part's objects include a header of the features.
no_includes_of() {
    local part=$1 deps pattern found
    shift
    deps=$(object_dependencies "dikto_core_$part")
    pattern="/(src|layers/core)/core/($(tr ' ' '|' <<<"$*"))/"
    if found=$(grep -E "$pattern" <<<"$deps"); then
        echo "FAIL: dikto_core_$part includes headers of a later part of the core:"
        echo "$found" | sort -u
        status=1
    else
        echo "ok: dikto_core_$part includes none of: $*"
    fi
}

if [[ -f $build_dir/build.ninja ]]; then
    deps=$(for part in base speech desktop; do object_dependencies "dikto_core_$part"; done)
    if [[ -z $deps ]]; then
        echo "FAIL: no recorded dependencies for the core libraries (build them first)"
        status=1
    elif upward=$(grep -E '/(src|layers/[a-z]+)/(app|tray|dbusapi|cli)/' <<<"$deps"); then
        echo "FAIL: the core libraries include upper-layer headers:"
        echo "$upward" | sort -u
        status=1
    else
        echo "ok: the core objects include no upper-layer header"
    fi
    no_includes_of base $DIKTO_CORE_SPEECH_FEATURES $DIKTO_CORE_DESKTOP_FEATURES
    no_includes_of speech $DIKTO_CORE_DESKTOP_FEATURES
fi
exit $status
