# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the test wrappers.

# wait_until SECONDS COMMAND [ARGUMENT...]: runs the command every 50 ms until it succeeds;
# fails once the seconds have passed without success.
wait_until() {
    local tries=$(($1 * 20)) try
    shift
    for ((try = 0; try < tries; try++)); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}
