#include "core/engines/whisper_cpp_engine.h"
#include "core/engines/default_threads.h"
#include "core/engines/engine_errors.h"
#include "tests/support/wav_file.h"
#include "whisper_test_model.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>
#include <whisper.h>

#include <unistd.h>
#include <cstdio>
#include <functional>
#include <memory>

namespace dikto::engines {
namespace {

using testing::ModelShape;
using testing::ModelWeights;

constexpr int THREADS = 2;
constexpr int SCRIPTED_TOKENS = 6;

// Miniature models: what is checked here does not depend on what a decode costs.
class WhisperCppEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<QTemporaryDir>();
        testing::write_random_whisper_model(random_model(), ModelShape::Miniature,
                                            ModelWeights::Random);
        testing::write_random_whisper_model(empty_model(), ModelShape::Miniature,
                                            ModelWeights::None);
        testing::write_scripted_whisper_model(scripted_model(), ModelShape::Miniature,
                                              SCRIPTED_TOKENS);
        jfk_ = testing::read_wav(testing::jfk_wav_path()).samples;
    }
    static void TearDownTestSuite() { dir_.reset(); }

    static QString random_model() { return dir_->filePath(QStringLiteral("tiny-random.bin")); }
    static QString empty_model() { return dir_->filePath(QStringLiteral("tiny-empty.bin")); }
    static QString scripted_model() { return dir_->filePath(QStringLiteral("tiny-scripted.bin")); }
    static QString scratch(const QString &name) { return dir_->filePath(name); }

    static std::unique_ptr<QTemporaryDir> dir_;
    static std::vector<float> jfk_;
};

std::unique_ptr<QTemporaryDir> WhisperCppEngineTest::dir_;
std::vector<float> WhisperCppEngineTest::jfk_;

// Runs whisper_full straight through whisper.cpp's C API, with the engine's parameters, and hands
// the context to `read` before freeing it.
template <typename Result>
Result direct_whisper_full(const QString &model, const std::vector<float> &audio,
                           const char *language, bool no_timestamps,
                           const std::function<Result(whisper_context *)> &read) {
    whisper_log_set([](ggml_log_level, const char *, void *) {}, nullptr);
    whisper_context *context = whisper_init_from_file_with_params(model.toUtf8().constData(),
                                                                  whisper_context_default_params());
    EXPECT_NE(context, nullptr);
    whisper_full_params params = whisper_full_default_params(WHISPER_SAMPLING_GREEDY);
    params.n_threads = THREADS;
    params.print_realtime = false;
    params.print_progress = false;
    params.language = language;
    params.no_timestamps = no_timestamps;
    EXPECT_EQ(whisper_full(context, params, audio.data(), static_cast<int>(audio.size())), 0);
    Result result = read(context);
    whisper_free(context);
    return result;
}

// What whisper.cpp itself returns for the engine's parameters.
std::vector<Segment> direct_segments(const QString &model, const std::vector<float> &audio,
                                     const char *language) {
    return direct_whisper_full<std::vector<Segment>>(
        model, audio, language, false, [](whisper_context *context) {
            std::vector<Segment> segments;
            for (int index = 0; index < whisper_full_n_segments(context); ++index) {
                segments.push_back(
                    {QString::fromUtf8(whisper_full_get_segment_text(context, index)).trimmed(),
                     whisper_full_get_segment_t0(context, index) * 10,
                     whisper_full_get_segment_t1(context, index) * 10});
            }
            return segments;
        });
}

// The text tokens of the context's last transcription, over every segment.
std::vector<whisper_token> text_tokens(whisper_context *context) {
    std::vector<whisper_token> tokens;
    for (int segment = 0; segment < whisper_full_n_segments(context); ++segment) {
        for (int index = 0; index < whisper_full_n_tokens(context, segment); ++index) {
            const whisper_token token = whisper_full_get_token_id(context, segment, index);
            if (token < whisper_token_eot(context)) {
                tokens.push_back(token);
            }
        }
    }
    return tokens;
}

std::vector<whisper_token> direct_text_tokens(const QString &model, const std::vector<float> &audio,
                                              bool no_timestamps) {
    return direct_whisper_full<std::vector<whisper_token>>(model, audio, "en", no_timestamps,
                                                           text_tokens);
}

TEST(WhisperCppEngineConstruction, ResolvesThreadsAndTouchesNothing) {
    const std::pair<int, int> cases[] = {{0, default_threads()}, {-3, default_threads()}, {3, 3}};
    for (const auto &[requested, resolved] : cases) {
        WhisperCppEngine engine(QStringLiteral("/nonexistent/model.bin"), requested);
        EXPECT_EQ(engine.thread_count(), resolved) << requested;
        EXPECT_FALSE(engine.is_loaded());
    }
    WhisperCppEngine engine(QStringLiteral("/nonexistent/model.bin"));
    EXPECT_EQ(engine.id(), QStringLiteral("whispercpp"));
    EXPECT_EQ(engine.name(), QStringLiteral("whisper.cpp"));
}

TEST(WhisperCppEngineConstruction, DetectionIsRequestedForAbsentEmptyOrAutoLanguage) {
    const std::pair<std::optional<QString>, QString> cases[] = {
        {std::nullopt, QStringLiteral("auto")},
        {QString(), QStringLiteral("auto")},
        {QStringLiteral("auto"), QStringLiteral("auto")},
        {QStringLiteral("sv"), QStringLiteral("sv")},
    };
    for (const auto &[requested, code] : cases) {
        EXPECT_EQ(whisper_language_code(requested), code);
    }
}

TEST(WhisperCppEngineConstruction, TranscribeBeforeLoadOrAfterUnloadIsRefused) {
    WhisperCppEngine engine(QStringLiteral("/nonexistent/model.bin"));
    engine.unload();
    engine.unload();
    EXPECT_FALSE(engine.is_loaded());
    bool called = false;
    const std::vector<float> audio(16000, 0.0f);
    try {
        engine.transcribe(audio, std::nullopt, [&](const Segment &) { called = true; });
        FAIL() << "transcribe ran without a model";
    } catch (const EngineNotLoaded &error) {
        EXPECT_STREQ(error.what(), "call load() first");
    }
    EXPECT_FALSE(called);
}

TEST(WhisperCppEngineConstruction, MissingModelFileIsReportedBeforeTheRuntime) {
    const QString path = QStringLiteral("/nonexistent/dir/model.bin");
    WhisperCppEngine engine(path, 1, {"/nonexistent/libwhisper.so.1"});
    try {
        engine.load();
        FAIL() << "load succeeded without a model file";
    } catch (const EngineUnavailable &error) {
        EXPECT_EQ(error.message(), QStringLiteral("model file missing: ") + path);
        EXPECT_EQ(error.hint(), QStringLiteral("Download the model from the Models page first."));
    }
    EXPECT_FALSE(engine.is_loaded());
}

TEST_F(WhisperCppEngineTest, MissingRuntimeIsUnavailableWithTheLoaderErrorAndAHint) {
    WhisperCppEngine engine(empty_model(), 1, {"/nonexistent/libwhisper.so.1"});
    try {
        engine.load();
        FAIL() << "load succeeded without the runtime";
    } catch (const EngineUnavailable &error) {
        EXPECT_TRUE(
            error.message().contains(QStringLiteral("whisper.cpp runtime is not installed")));
        EXPECT_TRUE(error.message().contains(QStringLiteral("/nonexistent/libwhisper.so.1")));
        EXPECT_TRUE(error.hint().contains(QStringLiteral("speech-to-text component")));
    }
    EXPECT_FALSE(engine.is_loaded());
}

TEST_F(WhisperCppEngineTest, DamagedModelFilesFailToLoadWithAClearError) {
    QFile original(random_model());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray model = original.readAll();
    const std::pair<QString, QByteArray> cases[] = {
        {QStringLiteral("garbage.bin"), QByteArray(4096, 'x')},
        {QStringLiteral("empty.bin"), QByteArray()},
        {QStringLiteral("truncated.bin"), model.left(model.size() / 2)},
    };
    for (const auto &[name, bytes] : cases) {
        QFile file(scratch(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        WhisperCppEngine engine(file.fileName(), THREADS);
        try {
            engine.load();
            ADD_FAILURE() << "loaded " << name.toStdString();
        } catch (const EngineUnavailable &) {
            ADD_FAILURE() << "a damaged file is not a missing runtime: " << name.toStdString();
        } catch (const std::runtime_error &error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(file.fileName()));
        }
        EXPECT_FALSE(engine.is_loaded()) << name.toStdString();
    }
}

// Everything written to standard error while `action` runs.
template <typename Action>
QByteArray standard_error_of(Action &&action) {
    QTemporaryFile capture;
    EXPECT_TRUE(capture.open());
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(capture.handle(), STDERR_FILENO);
    action();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    capture.seek(0);
    return capture.readAll();
}

TEST_F(WhisperCppEngineTest, AnEmptyModelLoadsQuietlyAndYieldsNoTextAndNoDetectedLanguage) {
    WhisperCppEngine engine(empty_model(), THREADS);
    const std::vector<float> second(jfk_.begin(), jfk_.begin() + 16000);
    TranscribeResult result;
    const QByteArray logged = standard_error_of([&] {
        engine.load();
        result = engine.transcribe(second);
    });
    EXPECT_TRUE(logged.isEmpty()) << logged.toStdString();
    EXPECT_EQ(result.language, std::nullopt);
    EXPECT_TRUE(result.text().isEmpty());
}

TEST_F(WhisperCppEngineTest, StreamsEverySegmentInOrderAndReturnsWhatWhisperFullReturns) {
    WhisperCppEngine engine(random_model(), THREADS);
    engine.load();
    engine.load();
    ASSERT_TRUE(engine.is_loaded());

    std::vector<Segment> streamed;
    const TranscribeResult result = engine.transcribe(
        jfk_, QStringLiteral("en"), [&](const Segment &segment) { streamed.push_back(segment); });

    ASSERT_FALSE(result.segments.empty());
    EXPECT_EQ(streamed, result.segments);
    EXPECT_EQ(result.language, QStringLiteral("en"));
    for (std::size_t index = 0; index < result.segments.size(); ++index) {
        const Segment &segment = result.segments[index];
        EXPECT_EQ(segment.text, segment.text.trimmed());
        EXPECT_EQ(segment.t0_ms % 10, 0);
        EXPECT_EQ(segment.t1_ms % 10, 0);
        EXPECT_LE(segment.t0_ms, segment.t1_ms);
        if (index > 0) {
            EXPECT_LE(result.segments[index - 1].t0_ms, segment.t0_ms);
        }
    }

    EXPECT_EQ(result.segments, direct_segments(random_model(), jfk_, "en"));

    const TranscribeResult without_callback = engine.transcribe(jfk_, QStringLiteral("en"));
    EXPECT_EQ(without_callback, result);

    engine.unload();
    EXPECT_FALSE(engine.is_loaded());
    EXPECT_THROW(engine.transcribe(jfk_), EngineNotLoaded);
}

TEST_F(WhisperCppEngineTest, AThrowingSegmentCallbackStopsDecodingAndItsErrorReachesTheCaller) {
    WhisperCppEngine engine(random_model(), THREADS);
    engine.load();
    int calls = 0;
    EXPECT_THROW(engine.transcribe(jfk_, std::nullopt,
                                   [&](const Segment &) {
                                       ++calls;
                                       throw std::logic_error("preview failed");
                                   }),
                 std::logic_error);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(engine.is_loaded());
}

TEST_F(WhisperCppEngineTest, AScriptedModelWritesExactlyItsChainWithOrWithoutTimestamps) {
    std::vector<whisper_token> chain;
    for (int index = 0; index < SCRIPTED_TOKENS; ++index) {
        chain.push_back(testing::scripted_chain_token(index));
    }
    for (const bool no_timestamps : {false, true}) {
        EXPECT_EQ(direct_text_tokens(scripted_model(), jfk_, no_timestamps), chain)
            << "no_timestamps=" << no_timestamps;
    }

    WhisperCppEngine engine(scripted_model(), THREADS);
    engine.load();
    const QString expected = testing::scripted_model_text(SCRIPTED_TOKENS);
    EXPECT_EQ(engine.transcribe(jfk_, QStringLiteral("en")).text(), expected);
    // A prompt changes what the decoder sees before the chain, not the chain.
    EXPECT_EQ(
        engine.transcribe_continuing(jfk_, QStringLiteral("earlier words"), QStringLiteral("en"))
            .text(),
        expected);
}

// The library is built with its encoder pass interruptible: an abort stops it within a graph node
// instead of after the whole window, and the state decodes normally afterwards.
TEST_F(WhisperCppEngineTest, AnAbortStopsTheEncoderPassAndLeavesTheContextUsable) {
    whisper_log_set([](ggml_log_level, const char *, void *) {}, nullptr);
    whisper_context *context = whisper_init_from_file_with_params(
        scripted_model().toUtf8().constData(), whisper_context_default_params());
    ASSERT_NE(context, nullptr);
    whisper_full_params params = whisper_full_default_params(WHISPER_SAMPLING_GREEDY);
    params.n_threads = THREADS;
    params.print_progress = false;
    params.language = "en";
    params.abort_callback = [](void *) { return true; };
    EXPECT_NE(whisper_full(context, params, jfk_.data(), static_cast<int>(jfk_.size())), 0);
    // whisper.cpp counts an encoder pass only once it has completed.
    EXPECT_EQ(whisper_get_timings(context)->encode_ms, 0.0f);

    params.abort_callback = nullptr;
    ASSERT_EQ(whisper_full(context, params, jfk_.data(), static_cast<int>(jfk_.size())), 0);
    EXPECT_GT(whisper_get_timings(context)->encode_ms, 0.0f);
    EXPECT_EQ(text_tokens(context).size(), static_cast<size_t>(SCRIPTED_TOKENS));
    whisper_free(context);
}

TEST_F(WhisperCppEngineTest, AnInterruptionStopsTheRunningTranscriptionOnly) {
    WhisperCppEngine engine(scripted_model(), THREADS);
    engine.load();
    // Two 30 s windows: the interruption during the first window's segment stops the second.
    const std::vector<float> minute(60 * 16000, 0.0f);
    int segments = 0;
    EXPECT_THROW(engine.transcribe(minute, QStringLiteral("en"),
                                   [&](const Segment &) {
                                       ++segments;
                                       engine.interrupt();
                                   }),
                 EngineInterrupted);
    EXPECT_EQ(segments, 1);
    // An interruption that came before a transcription does not stop it.
    engine.interrupt();
    EXPECT_EQ(engine.transcribe(jfk_, QStringLiteral("en")).text(),
              testing::scripted_model_text(SCRIPTED_TOKENS));
}

}  // namespace
}  // namespace dikto::engines
