#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: bench/build_time.sh [commit]   (default: HEAD)
# Times the README's test command (scripts/test.sh) three ways, on this machine with its Debian
# packages and the build-deps cache already in place:
#   1. a fresh clone with an empty compiler cache;
#   2. a second fresh clone right after, with the cache the first one filled;
#   3. the test command again in that second clone, with nothing changed.
# Each run's output goes to <work>/run-<n>.log; the clones and the private compiler cache are
# removed afterwards unless DIKTO_KEEP_BUILD_TIME_WORK is set. Takes about half an hour on 2 cores.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
commit=$(git -C "$root" rev-parse "${1:-HEAD}")
work=$(mktemp -d "${TMPDIR:-/tmp}/dikto-build-time.XXXXXX")
[[ -n "${DIKTO_KEEP_BUILD_TIME_WORK:-}" ]] || trap 'rm -rf "$work"' EXIT
# A compiler cache of the bench's own, empty at the start, so that the user's cache is neither
# used for the cold run nor changed.
export CCACHE_DIR=$work/ccache
unset DIKTO_BUILD_DIR DIKTO_SANITIZE_BUILD_DIR

clone() {
    git clone --quiet --no-checkout "$root" "$work/$1"
    git -C "$work/$1" checkout --quiet "$commit"
}

# timed N LABEL CLONE: runs the test command in the clone and prints the wall time in minutes.
timed() {
    local started elapsed
    started=$(date +%s)
    if ! "$work/$3/scripts/test.sh" >"$work/run-$1.log" 2>&1; then
        echo "run $1 ($2) failed; its output: $work/run-$1.log" >&2
        trap - EXIT
        exit 1
    fi
    elapsed=$(($(date +%s) - started))
    printf '%d. %-52s %5.1f min\n' "$1" "$2" "$(awk -v s="$elapsed" 'BEGIN {print s / 60}')"
}

echo "== the README's test command on $(git -C "$root" log -1 --format='%h %s' "$commit")"
clone first
timed 1 "fresh clone, empty compiler cache" first
rm -rf "$work/first"
clone second
timed 2 "second fresh clone, warm compiler cache" second
timed 3 "nothing changed, same clone again" second
ccache --show-stats 2>/dev/null | grep -E 'Hits|Misses' | sed 's/^/   compiler cache: /' || true
echo "== the ten slowest tests of the last run"
sed -n '/^== The ten slowest tests/,$p' "$work/run-3.log" | tail -n +2
