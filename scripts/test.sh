#!/usr/bin/env bash
# Installs what is missing (including test tools), builds dikto and runs every test, then names the
# ten slowest.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${DIKTO_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh" --tests
"$root/scripts/build.sh"

# Every test's time in seconds, one "<seconds> <name>" line each, for the summary at the end.
export DIKTO_TEST_TIMES=$build/test-times.txt
: >"$DIKTO_TEST_TIMES"
print_slowest() {
    echo "== The ten slowest tests (seconds)"
    # awk reads to the end: a reader that stops early (head) makes sort die of SIGPIPE, which
    # pipefail would turn into the script's exit status.
    sort -rn "$DIKTO_TEST_TIMES" | awk 'NR <= 10 {printf "%8.1f  %s\n", $1, $2}'
}
trap print_slowest EXIT

status=0
# Four at a time: many tests spend their time waiting for audio played in real time, a process or
# a window, so four keep two cores busy.
(cd "$build" && ctest --output-on-failure --timeout 600 -j4) | tee "$build/ctest-output.txt" ||
    status=$?
# ctest's lines read "  1/130 Test  #12: name ....   Passed   1.23 sec".
sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/p' \
    "$build/ctest-output.txt" >>"$DIKTO_TEST_TIMES"
((status == 0)) || exit "$status"

# The threaded core tests again under ThreadSanitizer and AddressSanitizer (builds in ./build-tsan
# and ./build-asan).
DIKTO_SANITIZE=thread "$root/scripts/sanitize-tests.sh"
DIKTO_SANITIZE=address "$root/scripts/sanitize-tests.sh"
