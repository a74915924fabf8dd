// SPDX-License-Identifier: MIT
#include "core/dictation/deliverable_text.h"

#include <gtest/gtest.h>

namespace dikto::dictation {
namespace {

// What a service may send that must not be typed: control characters and the bidirectional
// overrides that make text read other than it is. Line breaks, tabs and every script stay.
TEST(DeliverableText, ControlAndBidiOverrideCharactersAreRemoved) {
    const struct {
        QString from;
        QString to;
    } cases[] = {
        {QStringLiteral("Hej\u0000 då\u0007"), QStringLiteral("Hej då")},
        {QStringLiteral("\u001b[31mred\u001b[0m"), QStringLiteral("[31mred[0m")},
        {QStringLiteral("invoice \u202Efdp.exe"), QStringLiteral("invoice fdp.exe")},
        {QStringLiteral("a\u2066b\u2069c\u202Ad\u202Ce"), QStringLiteral("abcde")},
        {QStringLiteral("one\r\ntwo\rthree\tfour\n"), QStringLiteral("one\ntwo\nthree\tfour\n")},
        {QStringLiteral("\u0085next line\u009b"), QStringLiteral("next line")},
        {QStringLiteral("שלום עולם, مرحبا, 你好, 👋🏽, e\u0301"),
         QStringLiteral("שלום עולם, مرحبا, 你好, 👋🏽, e\u0301")},
        {QStringLiteral("left\u200Emark\u200Djoiner"),
         QStringLiteral("left\u200Emark\u200Djoiner")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(deliverable_text(c.from), c.to) << c.from.toStdString();
    }
}

}  // namespace
}  // namespace dikto::dictation
