// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace dikto::net {

// What stands in for a hidden key.
inline constexpr const char *HIDDEN_KEY = "[key]";
// The shortest piece of a key that is still hidden where a text was cut through it.
inline constexpr qsizetype SHORTEST_HIDDEN_FRAGMENT = 8;

// The text with every form of the secret a service may echo hidden: as it is, percent-encoded and
// JSON-escaped, and a piece of at least SHORTEST_HIDDEN_FRAGMENT characters of one of those where
// the text ends or begins (a quote cut through the key). Every text from a service that can reach
// the window, the log or a notification passes through here before it is cut.
QString without_secret(QString text, const QString &secret);

// A service's error answer as a message quotes it: the secret hidden first, then the first
// ERROR_BODY_CHARS characters.
QString error_body_text(const QByteArray &body, const QString &secret);

}  // namespace dikto::net
