// SPDX-License-Identifier: MIT
#include "core/net/secret_masking.h"
#include "core/net/bounded_fetch.h"

#include <gtest/gtest.h>

namespace dikto::net {
namespace {

const QString KEY = QStringLiteral("sk-live/4711+\"abc\"def");

// Any piece of the key long enough to matter.
bool leaks(const QString &text, const QString &key = KEY) {
    for (qsizetype start = 0; start + SHORTEST_HIDDEN_FRAGMENT <= key.size(); ++start) {
        if (text.contains(key.mid(start, SHORTEST_HIDDEN_FRAGMENT))) {
            return true;
        }
    }
    return false;
}

// Every form in which a service may echo the key, whole or cut, is hidden; the rest of the text
// stays as it was.
TEST(SecretMasking, EveryEchoOfTheKeyIsHidden) {
    const struct {
        QString text;
        QString hidden;
    } cases[] = {
        {"bad key " + KEY + " given", "bad key [key] given"},
        {"GET /v1?key=sk-live%2F4711%2B%22abc%22def", "GET /v1?key=[key]"},
        {R"({"error":"key sk-live/4711+\"abc\"def"})", R"({"error":"key [key]"})"},
        {R"({"error":"key sk-live\/4711+\"abc\"def"})", R"({"error":"key [key]"})"},
        {"cut through the key: sk-live/4711+", "cut through the key: [key]"},
        {"4711+\"abc\"def\" and the rest", "[key]\" and the rest"},
        {"a short echo: sk-live/ stays", "a short echo: sk-live/ stays"},
        {"nothing of it", "nothing of it"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(without_secret(c.text, KEY), c.hidden) << c.text.toStdString();
    }
    EXPECT_EQ(without_secret("text", {}), "text");
}

// An error answer is masked before it is cut, so a key that straddles the quoted length leaks
// none of its beginning.
TEST(SecretMasking, AnErrorAnswerIsMaskedBeforeItIsCut) {
    for (qsizetype at = ERROR_BODY_CHARS - KEY.size(); at <= ERROR_BODY_CHARS; ++at) {
        const QByteArray body =
            QByteArray(at, 'x') + KEY.toUtf8() + QByteArray(ERROR_BODY_BYTES, 'y');
        const QString quoted = error_body_text(body, KEY);
        EXPECT_FALSE(leaks(quoted)) << at << ": " << quoted.toStdString();
        EXPECT_LE(quoted.size(), ERROR_BODY_CHARS);
    }
    // Cut by the bytes kept of an error answer: the key's start at the very end is hidden too.
    const QByteArray kept = QByteArray(ERROR_BODY_BYTES - 10, ' ') + KEY.toUtf8().left(10);
    EXPECT_FALSE(leaks(without_secret(QString::fromUtf8(kept), KEY)));
}

}  // namespace
}  // namespace dikto::net
