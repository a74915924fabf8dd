// SPDX-License-Identifier: MIT
#include <QCoreApplication>
#include <QMetaProperty>
#include <QTranslator>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>

#include "core/settings/setting_choices.h"
#include "core/settings/settings_json.h"
#include "core/settings/settings_service.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_home.h"

namespace dikto {
namespace {

using settings::ChoiceSetting;
using settings::Enforcement;

// The property of SettingsService through which the window writes each setting of the table.
const std::map<std::string_view, const char *> PROPERTY_OF_KEY = {
    {"language", "language"},
    {"theme", "theme"},
    {"transcription_mode", "transcriptionMode"},
    {"stt_device", "sttDevice"},
    {"evdev_modifier", "evdevModifier"},
    {"output_mode", "outputMode"},
    {"paste_key", "pasteKey"},
    {"engine", "engine"},
    {"display_currency", "displayCurrency"},
    {"proofread_cloud_provider", "proofreadCloudProvider"},
    {"auto_proofread_mode", "autoProofreadMode"},
    {"proofread_auto_level", "autoProofreadLevel"},
    {"active_language", "activeLanguage"},
    {"recording_save_mode", "recordingSaveMode"},
    {"recording_format", "recordingFormat"},
    {"model_unload_after", "modelUnloadAfter"},
    {"recent_segments_limit", "recentSegmentsLimit"},
};

QString text_of(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Marks every text of the labels' context, to show which texts went through translation.
class MarkingTranslator : public QTranslator {
public:
    QString translate(const char *context, const char *source, const char *, int) const override {
        return context == std::string_view(settings::CHOICE_LABEL_CONTEXT)
                   ? QStringLiteral("[%1]").arg(QString::fromUtf8(source))
                   : QString();
    }
    bool isEmpty() const override { return false; }
};

class SettingChoicesTest : public ::testing::Test {
protected:
    static QMetaProperty property_for(std::string_view key) {
        const auto found = PROPERTY_OF_KEY.find(key);
        if (found == PROPERTY_OF_KEY.end()) {
            ADD_FAILURE() << "no property known for " << key;
            return {};
        }
        const QMetaObject &meta = SettingsService::staticMetaObject;
        return meta.property(meta.indexOfProperty(found->second));
    }

    QString path(std::string_view key) const {
        return home_.path() + QStringLiteral("/") + text_of(key) + QStringLiteral(".json");
    }

    testing::TempHome home_;
};

TEST_F(SettingChoicesTest, EveryListedValueIsTakenByTheSetterAndSurvivesAReload) {
    for (const ChoiceSetting &setting : settings::choice_settings()) {
        const QMetaProperty meta = property_for(setting.key);
        ASSERT_TRUE(meta.isWritable()) << setting.key;
        for (const settings::Choice &choice : setting.choices) {
            const QString value = text_of(choice.value);
            {
                SettingsService service(path(setting.key));
                meta.write(&service, value);
                EXPECT_EQ(meta.read(&service).toString(), value) << setting.key;
            }
            SettingsService reloaded(path(setting.key));
            EXPECT_EQ(meta.read(&reloaded).toString(), value) << setting.key << " after a reload";
        }
    }
}

TEST_F(SettingChoicesTest, AnUnlistedValueIsRefusedWhereTheTableSays) {
    const std::string unlisted = "unlisted";
    for (const ChoiceSetting &setting : settings::choice_settings()) {
        SettingsService service(path(setting.key));
        property_for(setting.key).write(&service, text_of(unlisted));
        const bool set = property_for(setting.key).read(&service).toString() == text_of(unlisted);
        EXPECT_EQ(set, setting.enforcement == Enforcement::offered_only) << setting.key;

        const auto loaded =
            settings::settings_from_json(nlohmann::json{{setting.key, unlisted}}.dump());
        ASSERT_TRUE(loaded.has_value());
        const bool kept = (*loaded).*setting.field == unlisted;
        EXPECT_EQ(kept, setting.enforcement != Enforcement::loaded_and_set) << setting.key;
    }
}

TEST_F(SettingChoicesTest, ARangeClampsTheSetterAndTheLoader) {
    for (const settings::RangeSetting &setting : settings::range_settings()) {
        SettingsService service(path(setting.key));
        const QMetaProperty meta = property_for(setting.key);
        meta.write(&service, setting.min - 1);
        EXPECT_EQ(meta.read(&service).toInt(), setting.min) << setting.key;
        meta.write(&service, setting.max + 1);
        EXPECT_EQ(meta.read(&service).toInt(), setting.max) << setting.key;

        const auto loaded =
            settings::settings_from_json(nlohmann::json{{setting.key, setting.min - 1}}.dump());
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ((*loaded).*setting.field, setting.min) << setting.key;
    }
}

TEST_F(SettingChoicesTest, TheWindowIsHandedTheTableWithTranslatedLabels) {
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    SettingsService service(path("choices"));

    for (const ChoiceSetting &setting : settings::choice_settings()) {
        const QVariantList choices = service.choices(text_of(setting.key));
        ASSERT_EQ(choices.size(), static_cast<qsizetype>(setting.choices.size())) << setting.key;
        for (std::size_t index = 0; index < setting.choices.size(); ++index) {
            const settings::Choice &expected = setting.choices[index];
            const QVariantMap choice = choices[static_cast<qsizetype>(index)].toMap();
            EXPECT_EQ(choice.value("value").toString(), text_of(expected.value));
            EXPECT_EQ(
                choice.value("text").toString(),
                expected.label == nullptr ? QString() : QStringLiteral("[%1]").arg(expected.label));
        }
    }
    for (const settings::RangeSetting &setting : settings::range_settings()) {
        EXPECT_EQ(service.range(text_of(setting.key)),
                  (QVariantMap{{"from", setting.min}, {"to", setting.max}}))
            << setting.key;
    }
    QCoreApplication::removeTranslator(&translator);

    testing::LogCapture log("dikto.settings");
    EXPECT_TRUE(service.choices(QStringLiteral("audio_device")).isEmpty());
    EXPECT_TRUE(service.range(QStringLiteral("audio_device")).isEmpty());
    EXPECT_EQ(log.messages().size(), 2u) << "a mistyped name in the window is logged";
}

}  // namespace
}  // namespace dikto
