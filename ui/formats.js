// SPDX-License-Identifier: MIT
// Numbers as the window's language writes them ("1,8" in Swedish, "1.8" in English).
.pragma library

// A size in megabytes, given to a tenth below 10 MB: a tenth is written only when there is one.
function megabytes(value) {
    return Number(value).toLocaleString(Qt.locale(), "f", Math.round(value) === value ? 0 : 1)
}

// A number with a fixed count of decimals.
function decimal(value, decimals) {
    return Number(value).toLocaleString(Qt.locale(), "f", decimals)
}
