# SPDX-License-Identifier: MIT
# Prints every message whose translation does not use the same %1..%9 placeholders as its source.
function placeholders(text,    found, list, n, i, j, t) {
    n = 0
    while (match(text, /%[0-9]/)) {
        list[++n] = substr(text, RSTART, 2)
        text = substr(text, RSTART + 2)
    }
    for (i = 2; i <= n; i++) {
        t = list[i]
        for (j = i - 1; j >= 1 && list[j] > t; j--) list[j + 1] = list[j]
        list[j + 1] = t
    }
    found = ""
    for (i = 1; i <= n; i++) found = found list[i]
    return found
}
BEGIN { RS = "</message>" }
/<source>/ {
    source = $0
    sub(/.*<source>/, "", source)
    sub(/<\/source>.*/, "", source)
    translation = $0
    if (translation !~ /<translation[^>]*>/ || translation ~ /type="unfinished"/) next
    sub(/.*<translation[^>]*>/, "", translation)
    sub(/<\/translation>.*/, "", translation)
    if (placeholders(source) != placeholders(translation)) print source
}
