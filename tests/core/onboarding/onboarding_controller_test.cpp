// SPDX-License-Identifier: MIT
#include "core/onboarding/onboarding_controller.h"

#include "core/models/download_manager.h"
#include "core/models/model_registry.h"
#include "core/settings/settings_service.h"
#include "model_server.h"
#include "tests/support/app_process.h"
#include "tests/support/temp_home.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace dikto {
namespace {

using testing::ModelServer;
using Mode = testing::ModelServer::Mode;

// The recommendation for an English interface with 8 GiB.
const QString MODEL_ID = QStringLiteral("whisper-small-ggml-q5");
const QString SWEDISH_ID = QStringLiteral("kb-whisper-small-ggml-q5");

models::CatalogModel catalogue_entry(const QString &id, const QString &name, qint64 size) {
    models::CatalogModel model;
    model.id = id;
    model.name = name;
    model.languages = {QStringLiteral("multi")};
    model.url = QStringLiteral("https://models.invalid/") + id + QStringLiteral(".bin");
    model.size_bytes = size;
    return model;
}

class Onboarding : public ::testing::Test {
protected:
    // The recommended model served by the loopback server; the catalogue holds `digest_of`'s
    // digest, so other bytes there make the download fail verification.
    OnboardingInputs serving(const QByteArray &body, Mode mode = Mode::HonourRanges,
                             const QByteArray &digest_of = {}) {
        const QString path = QStringLiteral("/model.bin");
        server_.serve(path, body, mode);
        models::CatalogModel model =
            catalogue_entry(MODEL_ID, QStringLiteral("Whisper small"), body.size());
        model.url = server_.url(path);
        model.sha256 = testing::sha256_hex(digest_of.isNull() ? body : digest_of);
        OnboardingInputs inputs{{}, 8.04, QStringLiteral("none")};
        inputs.catalog.models = {model,
                                 catalogue_entry(SWEDISH_ID, QStringLiteral("KB small"), 500)};
        return inputs;
    }

    bool wait_state(const OnboardingController &guide, const QString &state) {
        return testing::wait_until([&] { return guide.downloadState() == state; },
                                   std::chrono::seconds(30));
    }

    QString models_dir() const { return models::models_dir(settings_.models_dir_value()); }
    QStringList files_in_models_dir() const {
        return QDir(models_dir()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

    testing::TempHome home_;
    SettingsService settings_{home_.path() + QStringLiteral("/config.json")};
    ModelServer server_;
};

TEST_F(Onboarding, DownloadsTheRecommendationFillsEmptySlotsAndFinishes) {
    settings_.set_language_model(QStringLiteral("sv"), SWEDISH_ID);
    OnboardingController guide(&settings_, nullptr, QStringLiteral("en"),
                               serving(testing::patterned_bytes(2'500'000)));
    QSignalSpy states(&guide, &OnboardingController::stateChanged);
    EXPECT_EQ(guide.recommendedModelName(), "Whisper small");
    EXPECT_EQ(guide.recommendedSizeMb(), 2);  // 2.5 rounds to even
    EXPECT_DOUBLE_EQ(guide.ramGb(), 8.0);
    EXPECT_FALSE(guide.modelInstalled());

    guide.startDownload();
    EXPECT_EQ(guide.downloadState(), "downloading");
    ASSERT_TRUE(wait_state(guide, QStringLiteral("done"))) << guide.errorDetail().toStdString();

    EXPECT_DOUBLE_EQ(guide.progress(), 1.0);
    EXPECT_TRUE(guide.modelInstalled());
    EXPECT_TRUE(guide.errorDetail().isEmpty());
    ASSERT_EQ(states.count(), 2);
    EXPECT_EQ(states.at(1).at(0).toString(), "done");
    guide.finish();

    const SettingsService reloaded(settings_.path());
    EXPECT_TRUE(reloaded.onboardingDone());
    EXPECT_EQ(reloaded.language_model_for(QStringLiteral("sv")), SWEDISH_ID);
    EXPECT_EQ(reloaded.language_model_for(QStringLiteral("en")), MODEL_ID);
    EXPECT_EQ(reloaded.language_model_for(QStringLiteral("ml")), MODEL_ID);

    // Already installed: nothing to fetch, the state is announced again.
    guide.startDownload();
    EXPECT_EQ(states.count(), 3);
    EXPECT_EQ(guide.downloadState(), "done");
}

TEST_F(Onboarding, CancelEndsAStalledDownloadWithoutAModel) {
    const OnboardingInputs inputs = serving(testing::patterned_bytes(2'000'000), Mode::Stall);
    OnboardingController guide(&settings_, nullptr, QStringLiteral("en"), inputs);
    guide.startDownload();
    // The server sends half of the model and then goes silent.
    ASSERT_TRUE(
        testing::wait_until([&] { return guide.progress() > 0.0; }, std::chrono::seconds(30)));

    guide.cancelDownload();
    ASSERT_TRUE(wait_state(guide, QStringLiteral("canceled")));
    EXPECT_LT(guide.progress(), 1.0);
    EXPECT_FALSE(guide.modelInstalled());
    EXPECT_FALSE(QFile::exists(models::model_path(*inputs.catalog.by_id(MODEL_ID), models_dir())));
    EXPECT_TRUE(guide.errorDetail().isEmpty());
}

TEST_F(Onboarding, AWrongDigestFailsWithItsReasonAndLeavesNoModel) {
    const QByteArray body = testing::patterned_bytes(600'000);
    OnboardingController guide(&settings_, nullptr, QStringLiteral("en"),
                               serving(body, Mode::HonourRanges, body + "other"));
    guide.startDownload();
    ASSERT_TRUE(wait_state(guide, QStringLiteral("failed")));

    EXPECT_TRUE(guide.errorDetail().startsWith("sha256 mismatch"))
        << guide.errorDetail().toStdString();
    EXPECT_FALSE(guide.modelInstalled());
    EXPECT_EQ(files_in_models_dir(), QStringList());
    EXPECT_TRUE(settings_.language_model_for(QStringLiteral("en")).isEmpty());

    // A retry clears the reason while it runs.
    guide.startDownload();
    EXPECT_EQ(guide.downloadState(), "downloading");
    EXPECT_TRUE(guide.errorDetail().isEmpty());
    ASSERT_TRUE(wait_state(guide, QStringLiteral("failed")));
}

TEST_F(Onboarding, WithoutARecommendationTheDownloadIsAtOnceDone) {
    OnboardingInputs inputs = serving(testing::patterned_bytes(1000));
    inputs.catalog.models.erase(inputs.catalog.models.begin());  // no model for 8 GiB in English
    OnboardingController guide(&settings_, nullptr, QStringLiteral("en"), inputs);
    QSignalSpy states(&guide, &OnboardingController::stateChanged);
    EXPECT_EQ(guide.recommendedModelName(), "");
    EXPECT_EQ(guide.recommendedSizeMb(), 0);

    guide.startDownload();
    ASSERT_EQ(states.count(), 1);
    EXPECT_EQ(states.at(0).at(0).toString(), "done");
    EXPECT_FALSE(guide.modelInstalled());
}

TEST_F(Onboarding, ChoosingALanguageSetsTheSettingsAndTheRecommendation) {
    settings_.setActiveLanguage(QStringLiteral("ml"));
    OnboardingController guide(&settings_, nullptr, QStringLiteral("en"),
                               serving(testing::patterned_bytes(1000)));
    QSignalSpy recommendations(&guide, &OnboardingController::recommendationChanged);
    struct Step {
        const char *code;
        const char *active_language;
        const char *recommended;
    };
    const Step steps[] = {{"sv", "sv", "KB small"}, {"en", "en", "Whisper small"}};
    for (const Step &step : steps) {
        guide.chooseLanguage(step.code);
        EXPECT_EQ(settings_.language(), step.code);
        EXPECT_EQ(settings_.activeLanguage(), step.active_language) << step.code;
        EXPECT_EQ(guide.dictationLanguage(), step.active_language) << step.code;
        EXPECT_EQ(guide.recommendedModelName(), step.recommended) << step.code;
    }
    EXPECT_EQ(recommendations.count(), 2);
    EXPECT_EQ(guide.downloadState(), "");
}

// "Same as the system" dictates in the desktop's language: an English desktop no longer
// dictates in Swedish.
TEST_F(Onboarding, TheSystemLanguageSetsTheDictationLanguageFromTheDesktop) {
    struct Case {
        const char *desktop;
        bool multilingual_recommendation;
        const char *active_language;
        const char *recommended;
    };
    const Case cases[] = {
        {"sv", true, "sv", "KB small"},      {"en", true, "en", "Whisper small"},
        {"de", true, "ml", "Whisper small"}, {"de", false, "en", "Whisper small"},
        {"", true, "ml", "Whisper small"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.desktop) + (c.multilingual_recommendation ? " multi" : ""));
        settings_.setActiveLanguage(QStringLiteral("sv"));
        OnboardingInputs inputs = serving(testing::patterned_bytes(1000));
        inputs.desktop_language = QString::fromLatin1(c.desktop);
        if (!c.multilingual_recommendation) {
            inputs.catalog.models[0].languages = {QStringLiteral("en")};
        }
        OnboardingController guide(&settings_, nullptr, QStringLiteral("en"), inputs);

        guide.chooseLanguage(QStringLiteral("system"));

        EXPECT_EQ(settings_.language(), "system");
        EXPECT_EQ(settings_.activeLanguage(), c.active_language);
        EXPECT_EQ(guide.recommendedModelName(), c.recommended);
    }
}

TEST_F(Onboarding, ProgressIsAnnouncedOncePerWholePercentOfTheRecommendedModel) {
    models::DownloadManager manager(models_dir());
    OnboardingController guide(&settings_, &manager, QStringLiteral("en"),
                               serving(testing::patterned_bytes(1000)));
    QSignalSpy progress(&guide, &OnboardingController::progressChanged);

    emit manager.progressChanged(MODEL_ID, 102, 1000);
    emit manager.progressChanged(MODEL_ID, 109, 1000);
    emit manager.progressChanged(SWEDISH_ID, 900, 1000);
    emit manager.stateChanged(SWEDISH_ID, QStringLiteral("failed"), QStringLiteral("elsewhere"));

    EXPECT_EQ(progress.count(), 1);
    EXPECT_DOUBLE_EQ(guide.progress(), 0.102);
    EXPECT_EQ(guide.downloadState(), "");
    EXPECT_EQ(guide.errorDetail(), "");
}

}  // namespace
}  // namespace dikto
