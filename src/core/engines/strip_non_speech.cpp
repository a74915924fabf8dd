#include "core/engines/strip_non_speech.h"

namespace dikto::engines {

namespace {

bool is_music_note(QChar c) {
    return c == QChar(0x266A) || c == QChar(0x266B);
}

// Index just past a stretch "<open> ... <close>" starting at `at`, with no `close` inside;
// -1 when `at` does not start such a stretch.
qsizetype end_of_enclosed(const QString &text, qsizetype at, QChar open, QChar close) {
    if (text[at] != open) {
        return -1;
    }
    const qsizetype closing = text.indexOf(close, at + 1);
    return closing < 0 ? -1 : closing + 1;
}

// Index just past "<|...|>" starting at `at`, whose inside holds neither '|' nor '>'; -1 otherwise.
qsizetype end_of_control_token(const QString &text, qsizetype at) {
    if (!text.mid(at, 2).startsWith(QStringLiteral("<|"))) {
        return -1;
    }
    qsizetype index = at + 2;
    while (index < text.size() && text[index] != QLatin1Char('|') &&
           text[index] != QLatin1Char('>')) {
        ++index;
    }
    if (index + 1 < text.size() && text[index] == QLatin1Char('|') &&
        text[index + 1] == QLatin1Char('>')) {
        return index + 2;
    }
    return -1;
}

qsizetype end_of_music_notes(const QString &text, qsizetype at) {
    qsizetype index = at;
    while (index < text.size() && is_music_note(text[index])) {
        ++index;
    }
    return index == at ? -1 : index;
}

}  // namespace

QString strip_non_speech(const QString &text) {
    QString kept;
    kept.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = end_of_enclosed(text, at, QLatin1Char('['), QLatin1Char(']'));
        if (end < 0) {
            end = end_of_enclosed(text, at, QLatin1Char('('), QLatin1Char(')'));
        }
        if (end < 0) {
            end = end_of_control_token(text, at);
        }
        if (end < 0) {
            end = end_of_music_notes(text, at);
        }
        if (end < 0) {
            kept.append(text[at]);
            ++at;
        } else {
            kept.append(QLatin1Char(' '));
            at = end;
        }
    }
    return kept.simplified();
}

}  // namespace dikto::engines
