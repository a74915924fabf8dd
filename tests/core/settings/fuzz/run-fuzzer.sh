#!/usr/bin/env bash
# Runs the settings loader fuzzer for a few seconds from the seed corpus, keeping new inputs in
# a temporary folder so the checked-in corpus stays as it is. Usage: run-fuzzer.sh FUZZER [SECONDS]
set -euo pipefail
fuzzer=$1
seconds=${2:-5}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$fuzzer" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=1024 \
    -dict="$here/json.dict" -artifact_prefix="$work/" -print_final_stats=1 \
    "$work" "$here/corpus" 2>&1 | tail -n 20
