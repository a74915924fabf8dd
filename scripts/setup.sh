#!/usr/bin/env bash
# Installs what dikto needs on Debian 12 and fetches the pinned npm packages.
#   scripts/setup.sh           packages to build and run
#   scripts/setup.sh --tests   also the packages the tests and benchmarks use
# Idempotent and silent when nothing is missing; runs apt as root directly, else through sudo.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
lists=("$here/packages.txt")
[[ "${1:-}" == "--tests" ]] && lists+=("$here/test-packages.txt")

as_root() {
    if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

wanted=$(grep -hv '^#' "${lists[@]}" | sed '/^\s*$/d')
missing=()
for package in $wanted; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
# npm comes with Debian's nodejs or with a vendor's build of it; only ask apt when it is absent.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)

if ((${#missing[@]})); then
    echo "Installing Debian packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
fi

"$here/fetch-pins.sh"
"$here/fetch-onnx-header.sh"
"$here/install-vad.sh"
