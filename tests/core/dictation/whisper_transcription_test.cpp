#include "cache_fixture.h"
#include "core/dictation/transcription_worker.h"
#include "tests/support/wav_file.h"
#include "whisper_test_model.h"

#include <whisper.h>

namespace dikto::dictation::testing {
namespace {

// The shipped factory and the real whisper.cpp engine, on a generated model without weights:
// whisper.cpp loads and runs it cheaply and finds no speech, the lifecycle is real.
class WhisperTranscriptionTest : public CacheFixture {
protected:
    QByteArray settings_json() const override {
        return QStringLiteral(R"({"stt_threads": 2, "models_dir": "%1"})")
            .arg(home_.path())
            .toUtf8();
    }
    EngineFactory factory() override { return default_engine_factory(work_settings_); }
};

TEST_F(WhisperTranscriptionTest, LoadsOnceAndReusesTheCachedEngine) {
    whisper_log_set([](ggml_log_level, const char *, void *) {}, nullptr);
    models::CatalogModel model = catalog_model(QStringLiteral("tiny-empty"));
    dikto::testing::write_random_whisper_model(
        QDir(home_.path()).filePath(QStringLiteral("tiny-empty.bin")),
        dikto::testing::ModelShape::Miniature, dikto::testing::ModelWeights::None);
    std::vector<float> audio = dikto::testing::read_wav(dikto::testing::jfk_wav_path()).samples;
    audio.resize(16'000);
    settings_->setTranscriptionMode(QStringLiteral("batch"));

    const auto transcribe = [&](EngineLoadPtr prewarm) {
        return run_transcription(*cache_, work_settings(*settings_), audio, model,
                                 std::move(prewarm), {}, {});
    };
    const WorkOutcome first = transcribe(cache_->start_local_engine_load(model));
    EXPECT_TRUE(first.error.isEmpty()) << first.error.toStdString();
    EXPECT_TRUE(first.text.isEmpty());
    const EnginePtr cached = cache_->cached_engine();
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->id(), QStringLiteral("whispercpp"));
    EXPECT_TRUE(cached->is_loaded());

    const WorkOutcome second = transcribe(cache_->start_local_engine_load(model));
    EXPECT_TRUE(second.error.isEmpty()) << second.error.toStdString();
    EXPECT_EQ(cache_->cached_engine(), cached);
    const auto logged = log_.starting_with("transcription_complete engine=whispercpp ");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[1].message.find(" model_load_seconds=0.00 engine_wait_seconds=0.00 "),
              std::string::npos)
        << logged[1].message;

    cache_->invalidate();
    EXPECT_FALSE(cached->is_loaded());
}

}  // namespace
}  // namespace dikto::dictation::testing
