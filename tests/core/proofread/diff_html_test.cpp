// SPDX-License-Identifier: MIT
#include "core/proofread/diff_html.h"
#include "core/proofread/word_diff.h"

#include <gtest/gtest.h>

namespace dikto::proofread {
namespace {

QString del(const char *words) {
    return QStringLiteral("<s style=\"color:#c62828\">") + QString::fromUtf8(words) +
           QStringLiteral("</s>");
}

QString ins(const char *words) {
    return QStringLiteral("<b style=\"color:#2e7d32\">") + QString::fromUtf8(words) +
           QStringLiteral("</b>");
}

struct DiffCase {
    const char *original;
    const char *corrected;
    QString html;
};

TEST(DiffHtml, MarksRemovedAndAddedWords) {
    const DiffCase cases[] = {
        {"", "", QString()},
        {"", "Hi", ins("Hi")},
        {"Hi", "", del("Hi")},
        {"i has a apple", "I have an apple", del("i has a") + " " + ins("I have an") + " apple"},
        // The longest run wins, the earliest in the original on ties: "x" matches, "y" moves.
        {"x y", "y x", ins("y") + " x " + del("y")},
        {"a  b\nc", "a b c", QStringLiteral("a b c")},
        {"  one two three  ", "one three", "one " + del("two") + " three"},
        {"one three", "one two three four", "one " + ins("two") + " three " + ins("four")},
        // Words compare exactly: case and punctuation count.
        {"Hello world", "hello world.", del("Hello world") + " " + ins("hello world.")},
        {"the cat sat on the mat", "the cat sat on a mat",
         "the cat sat on " + del("the") + " " + ins("a") + " mat"},
    };
    for (const DiffCase &check : cases) {
        EXPECT_EQ(diff_html(QString::fromUtf8(check.original), QString::fromUtf8(check.corrected)),
                  check.html)
            << check.original << " -> " << check.corrected;
    }
}

TEST(DiffHtml, EscapesMarkupFromBothTexts) {
    EXPECT_EQ(diff_html(QStringLiteral("5 < 6"), QStringLiteral("5 < 6")),
              QStringLiteral("5 &lt; 6"));
    EXPECT_EQ(diff_html(QStringLiteral("<b>bold</b> & \"quoted\""),
                        QStringLiteral("<script>alert('x')</script> & \"quoted\"")),
              del("&lt;b&gt;bold&lt;/b&gt;") + " " +
                  ins("&lt;script&gt;alert(&#x27;x&#x27;)&lt;/script&gt;") +
                  " &amp; &quot;quoted&quot;");
    // Already-escaped text is escaped again, never passed through as markup.
    EXPECT_EQ(diff_html(QStringLiteral("&lt;"), QStringLiteral("&lt;")),
              QStringLiteral("&amp;lt;"));
}

TEST(WordDiff, OperationsCoverBothListsInOrder) {
    using Kind = DiffOperation::Kind;
    const QStringList first = split_words(QStringLiteral("a b c d e"));
    const QStringList second = split_words(QStringLiteral("a x c e f"));
    const std::vector<DiffOperation> expected = {
        {Kind::Equal, 0, 1, 0, 1},  {Kind::Replace, 1, 2, 1, 2}, {Kind::Equal, 2, 3, 2, 3},
        {Kind::Delete, 3, 4, 3, 3}, {Kind::Equal, 4, 5, 3, 4},   {Kind::Insert, 5, 5, 4, 5}};
    EXPECT_EQ(diff_operations(first, second), expected);
}

TEST(WordDiff, SplitsAtAnyRunOfWhiteSpace) {
    EXPECT_EQ(split_words(QStringLiteral("\t one\u00A0 two\r\nthree ")),
              (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}));
    EXPECT_TRUE(split_words(QStringLiteral(" \n ")).isEmpty());
}

}  // namespace
}  // namespace dikto::proofread
