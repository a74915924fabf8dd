// SPDX-License-Identifier: MIT
#include "core/settings/interface_language.h"

#include <gtest/gtest.h>

namespace dikto::settings {
namespace {

TEST(InterfaceLanguage, SettingWinsAndSystemFollowsTheDesktopLocale) {
    const struct {
        const char *setting;
        QLocale system;
        const char *expected;
    } cases[] = {
        {"sv", QLocale(QLocale::English, QLocale::UnitedStates), "sv"},
        {"en", QLocale(QLocale::Swedish, QLocale::Sweden), "en"},
        {"system", QLocale(QLocale::Swedish, QLocale::Finland), "sv"},
        {"", QLocale(QLocale::German, QLocale::Germany), "de"},
        {"system", QLocale::c(), "en"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(effective_interface_language(c.setting, c.system), c.expected)
            << c.setting << " " << c.system.name().toStdString();
    }
}

}  // namespace
}  // namespace dikto::settings
