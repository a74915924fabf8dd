#include "core/dictation/transcription_language.h"
#include "core/dictation/preview_throttle.h"
#include "core/dictation/work_settings.h"
#include "core/settings/settings_service.h"
#include "tests/support/temp_home.h"

#include <QDir>

#include <gtest/gtest.h>

namespace dikto::dictation {
namespace {

TEST(TranscriptionLanguageTest, HintWinsUnlessAutoThenTheActiveLanguage) {
    dikto::testing::TempHome home;
    SettingsService settings(QDir(home.path()).filePath(QStringLiteral("settings.json")));
    const struct {
        const char *hint;
        const char *active;
        const char *sent;
    } cases[] = {{"de", "sv", "de"},   {"auto", "ml", "auto"}, {"", "ml", "auto"},
                 {"auto", "sv", "sv"}, {"", "en", "en"},       {"en", "ml", "en"}};
    for (const auto &each : cases) {
        settings.setLanguageHint(QString::fromLatin1(each.hint));
        settings.setActiveLanguage(QString::fromLatin1(each.active));
        ASSERT_EQ(settings.active_language_value(), QString::fromLatin1(each.active));
        EXPECT_EQ(transcription_language(work_settings(settings)), QString::fromLatin1(each.sent))
            << each.hint << "/" << each.active;
    }
}

TEST(PreviewThrottleTest, AtMostOnePreviewPerQuarterSecondUnlessForced) {
    double now = 100.0;
    QStringList previews;
    PreviewThrottle throttle([&](const QString &text) { previews.append(text); },
                             [&] { return now; });
    throttle.on_segment({QStringLiteral("Hello"), 0, 100});
    now = 100.1;
    throttle.on_segment({QStringLiteral("[MUSIC]"), 100, 200});
    now = 100.24;
    throttle.on_segment({QStringLiteral("there,"), 200, 300});
    now = 100.25;
    throttle.on_segment({QStringLiteral("friend."), 300, 400});
    now = 100.26;
    throttle.emit_preview();
    throttle.emit_preview(true);
    EXPECT_EQ(previews,
              (QStringList{QStringLiteral("Hello"), QStringLiteral("Hello there, friend."),
                           QStringLiteral("Hello there, friend.")}));
}

TEST(PreviewThrottleTest, FirstSegmentAlwaysPreviewsWhateverTheClock) {
    QStringList previews;
    PreviewThrottle throttle([&](const QString &text) { previews.append(text); },
                             [] { return 0.0; });
    throttle.on_segment({QStringLiteral("Hi"), 0, 100});
    EXPECT_EQ(previews, QStringList{QStringLiteral("Hi")});
}

}  // namespace
}  // namespace dikto::dictation
