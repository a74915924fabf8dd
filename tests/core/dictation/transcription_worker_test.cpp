#include "core/dictation/transcription_worker.h"
#include "cache_fixture.h"

namespace dikto::dictation::testing {
namespace {

class TranscriptionWorkerTest : public CacheFixture {
protected:
    WorkOutcome transcribe(std::optional<models::CatalogModel> model,
                           EngineLoadPtr prewarm = nullptr) {
        return run_transcription(
            *cache_, work_settings(*settings_), audio_, std::move(model), std::move(prewarm),
            [&](const QString &text) { partials_.append(text); },
            [&](const EnginePtr &engine, const std::optional<models::CatalogModel> &used,
                std::span<const float> audio) {
                usage_.push_back({engine, used ? used->id : QString(), audio.size()});
            });
    }

    struct Usage {
        EnginePtr engine;
        QString model_id;
        std::size_t samples;
    };
    const std::vector<float> audio_ = std::vector<float>(32'000, 0.0F);
    const models::CatalogModel model_ = catalog_model(QStringLiteral("small"));
    QStringList partials_;
    std::vector<Usage> usage_;
};

TEST_F(TranscriptionWorkerTest, StreamingPreviewsThenTheFinalText) {
    const EngineLoadPtr prewarm = cache_->start_local_engine_load(model_);
    const WorkOutcome outcome = transcribe(model_, prewarm);
    EXPECT_EQ(outcome.text, QStringLiteral("hello world"));
    EXPECT_TRUE(outcome.error.isEmpty());
    // A preview of the second segment depends on the clock; the first and the final text do not.
    ASSERT_GE(partials_.size(), 2);
    EXPECT_EQ(partials_.front(), QStringLiteral("hello"));
    EXPECT_EQ(partials_.back(), QStringLiteral("hello world"));
    ASSERT_EQ(usage_.size(), 1u);
    EXPECT_EQ(usage_[0].engine, engine(0));
    EXPECT_EQ(usage_[0].model_id, QStringLiteral("small"));
    EXPECT_EQ(usage_[0].samples, audio_.size());
    EXPECT_EQ(cache_->user_count(engine(0)), 0);
    EXPECT_EQ(engine(0)->unloads, 0) << "the engine stays cached for the next dictation";

    const auto logged = log_.starting_with("transcription_complete ");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].level, log::Level::Info);
    EXPECT_TRUE(logged[0].message.starts_with(
        "transcription_complete engine=instrumented model=small audio_seconds=2.00 "))
        << logged[0].message;
    EXPECT_NE(logged[0].message.find(" chunks=1"), std::string::npos);
    EXPECT_EQ(logged[0].message.find("hello"), std::string::npos) << "no transcript in the log";
}

TEST_F(TranscriptionWorkerTest, BatchModeEmitsNoPartialText) {
    settings_->setTranscriptionMode(QStringLiteral("batch"));
    EXPECT_EQ(transcribe(model_).text, QStringLiteral("hello world"));
    EXPECT_TRUE(partials_.isEmpty());
}

TEST_F(TranscriptionWorkerTest, FailuresReportTextAndHintAndReleaseTheEngine) {
    probe_->fail_transcribe = true;
    WorkOutcome outcome = transcribe(model_);
    EXPECT_EQ(outcome.text, QString());
    EXPECT_EQ(outcome.error, QStringLiteral("decoder failed"));
    EXPECT_EQ(outcome.hint, QStringLiteral("Try a smaller model."));
    EXPECT_EQ(cache_->user_count(engine(0)), 0);
    EXPECT_TRUE(usage_.empty());

    probe_->fail_transcribe = false;
    cache_->invalidate();
    probe_->fail_load = true;
    outcome = transcribe(model_, cache_->start_local_engine_load(model_));
    EXPECT_EQ(outcome.error, QStringLiteral("model file is damaged"));
    EXPECT_EQ(outcome.hint, QStringLiteral("Download the model again."));

    settings_->setEngine(QStringLiteral("acme"));
    outcome = transcribe(std::nullopt);
    EXPECT_EQ(outcome.error, QStringLiteral("unknown engine: acme"));
    EXPECT_EQ(outcome.hint, QStringLiteral("Pick an engine in the selector."));
    EXPECT_TRUE(partials_.isEmpty());
}

TEST_F(TranscriptionWorkerTest, EngineRetiredDuringTheTranscriptionIsUnloadedAfterIt) {
    probe_->segments = {{QStringLiteral("hello"), 0, 500}};
    EnginePtr used;
    // The settings change lands while the engine decodes.
    const WorkOutcome outcome =
        run_transcription(*cache_, work_settings(*settings_), audio_, model_, nullptr,
                          [&](const QString &) {
                              if (used)
                                  return;
                              used = cache_->cached_engine();
                              settings_->setSttDevice(QStringLiteral("cpu"));
                              cache_->invalidate();
                              EXPECT_EQ(engine(0)->unloads, 0) << "still in use";
                          },
                          {});
    EXPECT_EQ(outcome.text, QStringLiteral("hello"));
    EXPECT_EQ(engine(0)->unloads, 1);
    EXPECT_EQ(cache_->retired_count(), 0u);
}

}  // namespace
}  // namespace dikto::dictation::testing
