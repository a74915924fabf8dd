// SPDX-License-Identifier: MIT
#include "core/engines/nemotron/nemotron_asr_engine.h"

#include "core/engines/engine_errors.h"
#include "core/engines/nemotron/sherpa_onnx_runtime.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace dikto::engines {
namespace {

// What the engine did with the streams of a recognizer whose transcript after each chunk comes
// from a script: the n-th decode shows texts[n] (the last one from then on).
struct Journal {
    std::vector<QString> languages;
    std::vector<std::size_t> chunks;
    int finished = 0;
};

class ScriptedStream final : public RecognitionStream {
public:
    ScriptedStream(Journal &journal, std::vector<QString> texts, QString final_text)
        : journal_(journal), texts_(std::move(texts)), final_(std::move(final_text)) {}
    void accept(std::span<const float> samples) override {
        journal_.chunks.push_back(samples.size());
    }
    void input_finished() override { ++journal_.finished; }
    void decode_ready() override {}
    QString text() override {
        if (journal_.finished > 0) {
            return final_;
        }
        if (texts_.empty() || journal_.chunks.empty()) {
            return {};
        }
        return texts_[std::min(journal_.chunks.size(), texts_.size()) - 1];
    }

private:
    Journal &journal_;
    const std::vector<QString> texts_;
    const QString final_;
};

class ScriptedRecognizer final : public StreamingRecognizer {
public:
    ScriptedRecognizer(Journal &journal, std::vector<QString> texts, QString final_text)
        : journal_(journal), texts_(std::move(texts)), final_(std::move(final_text)) {}
    std::unique_ptr<RecognitionStream> create_stream(const QString &language) override {
        journal_.languages.push_back(language);
        return std::make_unique<ScriptedStream>(journal_, texts_, final_);
    }

private:
    Journal &journal_;
    const std::vector<QString> texts_;
    const QString final_;
};

class NemotronModelDir {
public:
    explicit NemotronModelDir(const QStringList &names = {"encoder.int8.onnx", "decoder.int8.onnx",
                                                          "joiner.int8.onnx", "tokens.txt"}) {
        for (const QString &name : names) {
            QFile file(dir_.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(name == "tokens.txt" ? QByteArray("<blk> 0\na 1\n") : garbage());
        }
    }
    QString path() const { return dir_.path(); }

private:
    static QByteArray garbage() {
        std::mt19937 random(7);
        QByteArray bytes(4'096, '\0');
        for (char &byte : bytes) {
            byte = static_cast<char>(random());
        }
        return bytes;
    }
    QTemporaryDir dir_;
};

struct Scripted {
    Journal journal;
    int threads = -1;

    RecognizerSource source(std::vector<QString> texts, QString final_text) {
        return {[] {},
                [this, texts, final_text](const TransducerFiles &, int thread_count) {
                    threads = thread_count;
                    return std::make_unique<ScriptedRecognizer>(journal, texts, final_text);
                }};
    }
};

TEST(NemotronAsrEngineTest, FeedsChunksAndReportsTheRunningTranscriptWhenItChanges) {
    const NemotronModelDir model;
    Scripted scripted;
    NemotronAsrEngine engine(model.path(), 0, 0, scripted.source({"", "hello"}, "Hello world."));
    engine.load();
    EXPECT_EQ(scripted.threads, 4);

    std::vector<Segment> partials;
    const std::vector<float> second(16'000, 0.F);
    const TranscribeResult result = engine.transcribe(
        second, QStringLiteral("sv"), [&](const Segment &segment) { partials.push_back(segment); });

    EXPECT_EQ(scripted.journal.chunks, (std::vector<std::size_t>{8'960, 7'040}));
    EXPECT_EQ(scripted.journal.languages, std::vector<QString>{"sv"});
    EXPECT_EQ(partials,
              (std::vector<Segment>{{"hello", 560, 1'120}, {"Hello world.", 1'120, 1'120}}));
    EXPECT_EQ(result.segments, (std::vector<Segment>{{"Hello world.", 0, 1'120}}));
    EXPECT_EQ(result.language, QStringLiteral("sv"));
}

TEST(NemotronAsrEngineTest, TheFinalTextDecidesAndTheLastPartialStandsInForAnEmptyOne) {
    const NemotronModelDir model;
    const std::vector<float> second(16'000, 0.F);
    const struct {
        const char *label;
        std::vector<float> audio;
        bool with_callback;
        QString final_text;
        std::vector<Segment> expected;
    } cases[] = {
        {"empty audio, empty final text", {}, true, "", {}},
        {"empty audio, final text", {}, true, "ok", {{"ok", 0, 0}}},
        {"empty final text after partials", second, true, "", {{"two", 0, 1'120}}},
        {"no callback: the final text alone", second, false, "", {}},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.label);
        Scripted scripted;
        NemotronAsrEngine engine(model.path(), 2, 0,
                                 scripted.source({"one", "two"}, test.final_text));
        engine.load();
        const TranscribeResult result = engine.transcribe(
            test.audio, std::nullopt,
            test.with_callback ? SegmentCallback([](const Segment &) {}) : SegmentCallback());
        EXPECT_EQ(result.segments, test.expected);
        EXPECT_FALSE(result.language.has_value());
        EXPECT_EQ(scripted.journal.languages, std::vector<QString>{"auto"});
        EXPECT_EQ(scripted.threads, 2);
    }
}

TEST(NemotronAsrEngineTest, TheRuntimeIsCheckedBeforeTheModelFiles) {
    const NemotronModelDir partial({"encoder.int8.onnx", "decoder.int8.onnx"});
    NemotronAsrEngine without_runtime(
        partial.path(), 0, 0,
        {[] {
             throw std::runtime_error("libsherpa-onnx-c-api.so: cannot open shared object file");
         },
         {}});
    try {
        without_runtime.load();
        FAIL() << "loaded";
    } catch (const EngineUnavailable &error) {
        EXPECT_EQ(error.message(),
                  "sherpa-onnx is not installed: libsherpa-onnx-c-api.so: cannot "
                  "open shared object file");
        EXPECT_TRUE(error.hint().contains("Nemotron"));
    }
    Scripted scripted;
    NemotronAsrEngine engine(partial.path(), 0, 0, scripted.source({}, {}));
    try {
        engine.load();
        FAIL() << "loaded";
    } catch (const EngineUnavailable &error) {
        EXPECT_EQ(error.message(), "model files missing: joiner.int8.onnx, tokens.txt");
        EXPECT_EQ(error.hint(), "Re-download the model from the Models page.");
    }
    EXPECT_FALSE(engine.is_loaded());
    EXPECT_THROW(engine.transcribe(std::vector<float>(10)), EngineNotLoaded);
}

#ifdef DIKTO_SHERPA_ONNX_LIBRARY
TEST(SherpaOnnxRuntimeTest, ThePinnedLibraryLoadsAndRejectsABrokenModelWithoutCrashing) {
    const auto runtime = SherpaOnnxRuntime::open({DIKTO_SHERPA_ONNX_LIBRARY});
    EXPECT_EQ(runtime->version(), "2.0.3");

    const NemotronModelDir broken;
    RecognizerSource source{[] {},
                            [&](const TransducerFiles &files, int threads) {
                                return runtime->create_recognizer(files, threads,
                                                                  QStringLiteral("nemotron"));
                            }};
    NemotronAsrEngine engine(broken.path(), 1, 0, source);
    try {
        engine.load();
        FAIL() << "a broken model loaded";
    } catch (const EngineUnavailable &error) {
        EXPECT_EQ(error.message(),
                  "Nemotron could not load the model: sherpa-onnx rejected the model");
    }
    EXPECT_FALSE(engine.is_loaded());
}

TEST(SherpaOnnxRuntimeTest, ALibraryThatIsNotSherpaOnnxIsRefused) {
    try {
        SherpaOnnxRuntime::open({"libz.so.1"});
        FAIL() << "opened";
    } catch (const std::runtime_error &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains("SherpaOnnxGetVersionStr"))
            << error.what();
    }
}
#endif

#ifdef DIKTO_SHERPA_ONNX_BUNDLED
TEST(SherpaOnnxRuntimeTest, TheBundledLibraryIsWhereTheApplicationLooks) {
    EXPECT_EQ(SherpaOnnxRuntime::open(sherpa_onnx_library_candidates())->version(), "2.0.3");
}
#endif

}  // namespace
}  // namespace dikto::engines
