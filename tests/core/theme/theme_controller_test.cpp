// SPDX-License-Identifier: MIT
#include "core/theme/theme_controller.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/settings/settings_service.h"

namespace dikto::theme {
namespace {

// The desktop's preference, set by the test.
class ScriptedHint final : public ColorSchemeHint {
public:
    std::optional<QString> scheme() const override { return reported; }
    void report(std::optional<QString> scheme) {
        reported = std::move(scheme);
        emit changed();
    }
    std::optional<QString> reported;
};

class ThemeControllerTest : public ::testing::Test {
protected:
    std::unique_ptr<ThemeController> controller(std::optional<KdeColorScheme> kde = {},
                                                std::optional<QString> hinted = {}) {
        auto hint = std::make_unique<ScriptedHint>();
        hint->reported = std::move(hinted);
        hint_ = hint.get();
        return std::make_unique<ThemeController>(settings_, std::move(kde), std::move(hint));
    }

    QTemporaryDir dir_;
    SettingsService settings_{dir_.filePath(QStringLiteral("config.json"))};
    ScriptedHint *hint_ = nullptr;
};

TEST_F(ThemeControllerTest, SystemSchemeFollowsHintThenPlasmaThenLight) {
    const KdeColorScheme plasma_dark{QStringLiteral("dark"), {}};
    const KdeColorScheme unknown{};
    struct Case {
        std::optional<KdeColorScheme> kde;
        std::optional<QString> hinted;
        QString expected;
    };
    const Case cases[] = {
        {plasma_dark, {}, QStringLiteral("dark")},
        {plasma_dark, QStringLiteral("light"), QStringLiteral("light")},
        {unknown, {}, QStringLiteral("light")},
        {std::nullopt, {}, QStringLiteral("light")},
        {std::nullopt, QStringLiteral("dark"), QStringLiteral("dark")},
    };
    for (const Case &test_case : cases) {
        EXPECT_EQ(controller(test_case.kde, test_case.hinted)->effectiveScheme(),
                  test_case.expected);
    }
}

TEST_F(ThemeControllerTest, EmitsOnlyWhenTheEffectiveSchemeChanges) {
    auto theme = controller({}, QStringLiteral("dark"));
    QSignalSpy scheme_changes(theme.get(), &ThemeController::effectiveSchemeChanged);
    QSignalSpy palette_changes(theme.get(), &ThemeController::paletteChanged);

    settings_.setTheme(QStringLiteral("dark"));
    settings_.setTheme(QStringLiteral("system"));
    EXPECT_EQ(scheme_changes.count(), 0);

    settings_.setTheme(QStringLiteral("light"));
    ASSERT_EQ(scheme_changes.count(), 1);
    EXPECT_EQ(scheme_changes.at(0).at(0).toString(), QStringLiteral("light"));
    EXPECT_EQ(palette_changes.count(), 1);
    EXPECT_EQ(theme->palette().value(QStringLiteral("window")).toString(),
              QStringLiteral("#f4f7f5"));

    // A fixed choice ignores the desktop; "system" follows it again at once.
    hint_->report(QStringLiteral("dark"));
    EXPECT_EQ(scheme_changes.count(), 1);
    hint_->report(QStringLiteral("light"));
    settings_.setTheme(QStringLiteral("system"));
    EXPECT_EQ(scheme_changes.count(), 1);
    hint_->report(QStringLiteral("dark"));
    EXPECT_EQ(theme->effectiveScheme(), QStringLiteral("dark"));
    EXPECT_EQ(scheme_changes.count(), 2);
}

TEST_F(ThemeControllerTest, DarkPaletteHasTheDarkAccentPair) {
    settings_.setTheme(QStringLiteral("dark"));
    const QVariantMap palette = controller()->palette();
    EXPECT_EQ(palette.value(QStringLiteral("accent")).toString(), QStringLiteral("#3ddc97"));
    EXPECT_EQ(palette.value(QStringLiteral("onAccent")).toString(), QStringLiteral("#0a2e1f"));
}

}  // namespace
}  // namespace dikto::theme
