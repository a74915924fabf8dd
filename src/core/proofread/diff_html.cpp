// SPDX-License-Identifier: MIT
#include "core/proofread/diff_html.h"

#include "core/proofread/word_diff.h"

namespace dikto::proofread {

namespace {

QString escaped_words(const QStringList &words, qsizetype begin, qsizetype end) {
    return escape_html(words.mid(begin, end - begin).join(QLatin1Char(' ')));
}

QString deleted(const QStringList &words, qsizetype begin, qsizetype end) {
    return QStringLiteral("<s style=\"color:#c62828\">") + escaped_words(words, begin, end) +
           QStringLiteral("</s>");
}

QString inserted(const QStringList &words, qsizetype begin, qsizetype end) {
    return QStringLiteral("<b style=\"color:#2e7d32\">") + escaped_words(words, begin, end) +
           QStringLiteral("</b>");
}

}  // namespace

QString escape_html(const QString &text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar character : text) {
        switch (character.unicode()) {
            case '&':
                escaped += QLatin1String("&amp;");
                break;
            case '<':
                escaped += QLatin1String("&lt;");
                break;
            case '>':
                escaped += QLatin1String("&gt;");
                break;
            case '"':
                escaped += QLatin1String("&quot;");
                break;
            case '\'':
                escaped += QLatin1String("&#x27;");
                break;
            default:
                escaped += character;
        }
    }
    return escaped;
}

QString diff_html(const QString &original, const QString &corrected) {
    const QStringList first = split_words(original);
    const QStringList second = split_words(corrected);
    QStringList pieces;
    for (const DiffOperation &operation : diff_operations(first, second)) {
        switch (operation.kind) {
            case DiffOperation::Kind::Equal:
                pieces.append(escaped_words(first, operation.a_begin, operation.a_end));
                break;
            case DiffOperation::Kind::Delete:
                pieces.append(deleted(first, operation.a_begin, operation.a_end));
                break;
            case DiffOperation::Kind::Insert:
                pieces.append(inserted(second, operation.b_begin, operation.b_end));
                break;
            case DiffOperation::Kind::Replace:
                pieces.append(deleted(first, operation.a_begin, operation.a_end));
                pieces.append(inserted(second, operation.b_begin, operation.b_end));
                break;
        }
    }
    return pieces.join(QLatin1Char(' '));
}

}  // namespace dikto::proofread
