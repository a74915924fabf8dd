#!/usr/bin/env bash
# Installs what is missing, builds dikto and runs every benchmark; the window and delivery ones
# on a private X display.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${DIKTO_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh" --tests
"$root/scripts/build.sh"
cmake --build "$build" --target dikto_benchmarks
export MESA_SHADER_CACHE_DISABLE=true
cd "$build"
echo "== start-up and idle memory"
"$root/tests/support/with-xvfb.sh" bin/startup_bench bin/dikto bin/minimal_quick_window
echo "== delivery into another window"
"$root/tests/support/with-xvfb.sh" bin/delivery_bench bin/dikto_text_sink
echo "== engine overhead"
bin/engine_overhead_bench
echo "== optional engines: the worker process boundary against the same work in the process"
bin/worker_boundary_bench
echo "== download throughput"
bin/download_throughput_bench
echo "== capture and voice activity"
bin/audio_bench
echo "== settings load and save"
bin/settings_bench
echo "== model catalogue with 20,000 user entries: read afresh and kept"
bin/catalog_bench
echo "== models page rows for the whole catalogue"
bin/models_rows_bench
echo "== proofreading: word diff of 2,000 words, and the overhead on a streamed answer"
bin/diff_html_bench
bin/proofread_overhead_bench
echo "== stop to text for an engine that cannot stop a stale decode, with and without decoding during pauses"
bin/live_worker_engine_bench
echo "== the idle unload: memory given back, and the next dictation's wait for the model"
bin/idle_unload_bench
echo "== proofreading: memory of a 1,000,000-character stream at full speed"
bin/proofread_stream_memory_bench
echo "== cloud engine: a 60 s utterance built and sent, against curl on the same service"
bin/cloud_upload_bench
echo "== history of 100,000 dictations: add, newest 200, search"
bin/history_bench
echo "== usage summary over 365 days of 50 events, and one recorded event"
bin/usage_summary_bench
echo "== shortcut key press to a listening dictation (X11 listener)"
"$root/tests/support/with-xvfb.sh" bin/shortcut_latency_bench
echo "== typing through the desktop portal on KDE Wayland, against a bare portal client"
"$root/tests/support/with-kde-wayland.sh" bin/portal_typing_bench bin/dikto_text_sink
echo "== a 60 s audio file transcribed through the service, against ffmpeg plus the engine alone"
bin/file_transcription_bench
echo "== dictation: stop to final text, prewarmed against cold"
bin/dictation_latency_bench bin/dikto
echo "== decoding during pauses: stop to final text for 5, 30 and 60 s of real speech, against cold decodes"
bin/live_latency_bench bin/dikto
echo "== end to end: shortcut, speech, typed text"
"$root/tests/support/with-xvfb.sh" bin/end_to_end_latency_bench bin/dikto bin/dikto_text_sink
echo "== interface language: switch to the redrawn window, and the manager's start-up cost"
"$root/tests/support/with-xvfb.sh" bin/language_switch_bench
echo "== the Debian package: size, installed size and the installed dikto's start-up"
"$root/tests/support/with-xvfb.sh" "$root/bench/package_bench.sh" "$build"
