// SPDX-License-Identifier: MIT
#include "core/dictation/deliverable_text.h"

#include <QList>

namespace dikto::dictation {
namespace {

bool is_bidi_override(char32_t code) {
    // LRE, RLE, PDF, LRO, RLO and LRI, RLI, FSI, PDI.
    return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

bool kept(char32_t code) {
    if (code == U'\n' || code == U'\t') {
        return true;
    }
    return QChar::category(code) != QChar::Other_Control && !is_bidi_override(code);
}

}  // namespace

QString deliverable_text(const QString &text) {
    const QList<uint> codes = text.toUcs4();
    QString cleaned;
    cleaned.reserve(text.size());
    for (qsizetype index = 0; index < codes.size(); ++index) {
        char32_t code = codes[index];
        if (code == U'\r') {
            // A Windows line end becomes one line break, and so does a lone carriage return.
            if (index + 1 < codes.size() && codes[index + 1] == U'\n') {
                continue;
            }
            code = U'\n';
        }
        if (kept(code)) {
            cleaned.append(QString::fromUcs4(&code, 1));
        }
    }
    return cleaned;
}

}  // namespace dikto::dictation
