#!/usr/bin/env bash
# Regenerates the start, stop and error cues in data/sounds/ with sox: short, soft sine notes with
# quick fades, rising for start, falling for stop, two low notes for an error.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$root/data/sounds
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# note NAME SECONDS FREQUENCY: one soft note with a short attack and a long release.
note() {
    sox -n -r 44100 -b 16 -c 1 "$work/$1.wav" synth "$2" sine "$3" sine "$(awk "BEGIN { print $3 * 2 }")" \
        remix 1 gain -n -8 fade q 0.006 "$2" "$(awk "BEGIN { print $2 * 0.8 }")"
}
gap() { sox -n -r 44100 -b 16 -c 1 "$work/$1.wav" trim 0 "$2"; }

note e5 0.085 659.25
note a5 0.14 880
note a5-short 0.085 880
note e5-long 0.14 659.25
note a3 0.11 220
note a3-long 0.16 207.65
gap pause 0.03

sox "$work/e5.wav" "$work/pause.wav" "$work/a5.wav" "$out/start.wav" gain -n -14
sox "$work/a5-short.wav" "$work/pause.wav" "$work/e5-long.wav" "$out/stop.wav" gain -n -14
sox "$work/a3.wav" "$work/pause.wav" "$work/a3-long.wav" "$out/error.wav" gain -n -12
