// SPDX-License-Identifier: MIT
#include "core/net/secret_masking.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <QUrl>

#include "core/net/bounded_fetch.h"

namespace dikto::net {
namespace {

// The secret as JSON writes it inside a string: quotes, backslashes and control characters
// escaped, and "/" as some services escape it.
QStringList json_forms(const QString &secret) {
    const QByteArray array = QJsonDocument(QJsonArray{secret}).toJson(QJsonDocument::Compact);
    // ["…"]: the string's text between the brackets and quotes.
    const QString escaped = QString::fromUtf8(array.mid(2, array.size() - 4));
    QString slashes = escaped;
    slashes.replace(QLatin1Char('/'), QStringLiteral("\\/"));
    return {escaped, slashes};
}

}  // namespace

QString without_secret(QString text, const QString &secret) {
    if (secret.isEmpty()) {
        return text;
    }
    QStringList forms{secret, QString::fromLatin1(QUrl::toPercentEncoding(secret))};
    forms += json_forms(secret);
    forms.removeDuplicates();
    const QString hidden = QString::fromLatin1(HIDDEN_KEY);
    for (const QString &form : forms) {
        text.replace(form, hidden);
    }
    for (const QString &form : forms) {
        for (qsizetype length = std::min(form.size() - 1, text.size());
             length >= SHORTEST_HIDDEN_FRAGMENT; --length) {
            if (text.endsWith(form.left(length))) {
                text = text.chopped(length) + hidden;
                break;
            }
        }
        for (qsizetype length = std::min(form.size() - 1, text.size());
             length >= SHORTEST_HIDDEN_FRAGMENT; --length) {
            if (text.startsWith(form.right(length))) {
                text = hidden + text.mid(length);
                break;
            }
        }
    }
    return text;
}

QString error_body_text(const QByteArray &body, const QString &secret) {
    return error_body_text(without_secret(QString::fromUtf8(body), secret).toUtf8());
}

}  // namespace dikto::net
