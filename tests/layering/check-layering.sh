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

# part_dependencies PART: the headers the compiler recorded for the objects of dikto_core_PART,
# read from the one listing of the whole tree in $all_deps.
part_dependencies() {
    awk -v dir="src/core/CMakeFiles/dikto_core_$1.dir/" \
        'index($0, dir) == 1 {inside=1; next} /^[^ ]/ {inside=0} inside' <<<"$all_deps"
}

# forbid_includes WHAT PATTERN DEPS: fails, naming WHAT, when a recorded header matches PATTERN.
forbid_includes() {
    local found
    if found=$(grep -E "$2" <<<"$3"); then
        echo "FAIL: $1:"
        echo "$found" | sort -u
        status=1
    else
        echo "ok: no $1"
    fi
}

# later_features FEATURES...: the pattern of headers in those core feature folders.
later_features() {
    echo "/(src|layers/core)/core/($(tr ' ' '|' <<<"$*"))/"
}

if [[ -f $build_dir/build.ninja ]]; then
    all_deps=$(cd "$build_dir" && ninja -t deps)
    deps=$(for part in base speech desktop; do part_dependencies "$part"; done)
    if [[ -z $deps ]]; then
        echo "FAIL: no recorded dependencies for the core libraries (build them first)"
        status=1
    else
        forbid_includes "upper-layer header in the core objects" \
            '/(src|layers/[a-z]+)/(app|tray|dbusapi|cli)/' "$deps"
    fi
    forbid_includes "speech or desktop header in dikto_core_base" \
        "$(later_features $DIKTO_CORE_SPEECH_FEATURES $DIKTO_CORE_DESKTOP_FEATURES)" \
        "$(part_dependencies base)"
    forbid_includes "desktop header in dikto_core_speech" \
        "$(later_features $DIKTO_CORE_DESKTOP_FEATURES)" "$(part_dependencies speech)"
fi
exit $status
