#!/usr/bin/env bash
# Builds the threaded core tests (engine cache, transcription worker, decoding during pauses,
# background hashing, proofreading, cloud connection tests, the order of finished dictations, the
# history and usage stores, and under AddressSanitizer quitting while they work) with
# ThreadSanitizer (or DIKTO_SANITIZE=address) into ./build-tsan (or $DIKTO_SANITIZE_BUILD_DIR) and
# runs them.
# Separate from scripts/test.sh because an instrumented build takes minutes on a small machine; the
# tests link only the services' part of the core (dikto_core_speech), so that is all it compiles.
# With DIKTO_TEST_TIMES set, each test's time is added to that file as "<seconds> <name>".
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
sanitizer=${DIKTO_SANITIZE:-thread}
build=${DIKTO_SANITIZE_BUILD_DIR:-$root/build-$([[ $sanitizer == thread ]] && echo tsan || echo asan)}
source "$root/scripts/common.sh"
targets=(engine_cache_test transcription_worker_test background_sha256_test proofread_controller_test
         finalization_pipeline_test cloud_providers_controller_test history_store_test
         usage_tracker_test live_transcriber_test recording_keeper_test)
# The quit test starts an audio server through QProcess, whose clone-based spawning clang 14's
# ThreadSanitizer cannot follow; what it guards against (memory freed under a worker) is
# AddressSanitizer's to find.
[[ $sanitizer == address ]] && targets+=(quit_while_working_test)

if [[ ! -f "$build/build.ninja" ]]; then
    compilers=()
    if command -v clang++-14 >/dev/null; then
        compilers=(-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14)
    fi
    # -O1, as the sanitizers advise: reports keep every frame, and the build is quicker.
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" \
        -DDIKTO_DEPS_DIR="$DIKTO_DEPS_DIR" -DDIKTO_SANITIZE="$sanitizer" \
        -DDIKTO_BUILD_BENCHMARKS=OFF "${compilers[@]}" $(compiler_cache_args) >/dev/null
fi
cmake --build "$build" --target "${targets[@]}" -- -j2

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan-suppressions.txt ${TSAN_OPTIONS:-}"
export ASAN_OPTIONS="detect_leaks=0 ${ASAN_OPTIONS:-}"
export QT_QPA_PLATFORM=offscreen
# clang 14's ThreadSanitizer cannot map its shadow memory under the wide address randomisation of
# newer kernels; run without it where the container lets us switch it off.
runner=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
    runner=(setarch "$(uname -m)" -R)
fi
for target in "${targets[@]}"; do
    echo "== $target ($sanitizer)"
    started=$(date +%s.%N)
    "${runner[@]}" "$build/bin/$target"
    if [[ -n "${DIKTO_TEST_TIMES:-}" ]]; then
        awk -v from="$started" -v to="$(date +%s.%N)" -v name="$target($sanitizer)" \
            'BEGIN {printf "%.2f %s\n", to - from, name}' >>"$DIKTO_TEST_TIMES"
    fi
done
