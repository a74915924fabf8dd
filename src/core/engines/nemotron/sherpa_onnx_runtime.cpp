// SPDX-License-Identifier: MIT
#include "core/engines/nemotron/sherpa_onnx_runtime.h"

#include "core/paths/share_dir.h"

#include <cstring>
#include <stdexcept>

namespace dikto::engines {
namespace {

constexpr int SAMPLE_RATE = 16'000;

class SherpaStream final : public RecognitionStream {
public:
    SherpaStream(std::shared_ptr<SherpaOnnxRuntime> runtime, const SherpaOnnxRuntime::Api &api,
                 const sherpa::OnlineRecognizer *recognizer, const sherpa::OnlineStream *stream)
        : runtime_(std::move(runtime)), api_(api), recognizer_(recognizer), stream_(stream) {}
    ~SherpaStream() override { api_.destroy_stream(stream_); }

    void accept(std::span<const float> samples) override {
        api_.accept_waveform(stream_, SAMPLE_RATE, samples.data(),
                             static_cast<std::int32_t>(samples.size()));
    }
    void input_finished() override { api_.input_finished(stream_); }
    void decode_ready() override {
        while (api_.is_ready(recognizer_, stream_) != 0) {
            api_.decode(recognizer_, stream_);
        }
    }
    QString text() override {
        const sherpa::OnlineRecognizerResult *result = api_.result(recognizer_, stream_);
        if (result == nullptr) {
            return {};
        }
        const QString text = QString::fromUtf8(result->text ? result->text : "");
        api_.destroy_result(result);
        return text;
    }

private:
    const std::shared_ptr<SherpaOnnxRuntime> runtime_;
    const SherpaOnnxRuntime::Api &api_;
    const sherpa::OnlineRecognizer *recognizer_;
    const sherpa::OnlineStream *stream_;
};

class SherpaRecognizer final : public StreamingRecognizer {
public:
    SherpaRecognizer(std::shared_ptr<SherpaOnnxRuntime> runtime, const SherpaOnnxRuntime::Api &api,
                     const sherpa::OnlineRecognizer *recognizer)
        : runtime_(std::move(runtime)), api_(api), recognizer_(recognizer) {}
    ~SherpaRecognizer() override { api_.destroy_recognizer(recognizer_); }

    std::unique_ptr<RecognitionStream> create_stream(const QString &language) override {
        const sherpa::OnlineStream *stream = api_.create_stream(recognizer_);
        if (stream == nullptr) {
            throw std::runtime_error("sherpa-onnx could not create a recognition stream");
        }
        api_.set_option(stream, "language", language.toUtf8().constData());
        return std::make_unique<SherpaStream>(runtime_, api_, recognizer_, stream);
    }

private:
    // Streams and recognizers keep the library loaded while they live.
    const std::shared_ptr<SherpaOnnxRuntime> runtime_;
    const SherpaOnnxRuntime::Api &api_;
    const sherpa::OnlineRecognizer *recognizer_;
};

}  // namespace

std::vector<std::string> sherpa_onnx_library_candidates() {
    return paths::private_library_candidates(SHERPA_ONNX_LIBRARY.toStdString());
}

SherpaOnnxRuntime::SherpaOnnxRuntime(std::unique_ptr<platform::RuntimeLibrary> library)
    : library_(std::move(library)) {
    const platform::RuntimeLibrary &lib = *library_;
    lib.resolve("SherpaOnnxGetVersionStr", api_.version);
    lib.resolve("SherpaOnnxCreateOnlineRecognizer", api_.create_recognizer);
    lib.resolve("SherpaOnnxDestroyOnlineRecognizer", api_.destroy_recognizer);
    lib.resolve("SherpaOnnxCreateOnlineStream", api_.create_stream);
    lib.resolve("SherpaOnnxDestroyOnlineStream", api_.destroy_stream);
    lib.resolve("SherpaOnnxOnlineStreamSetOption", api_.set_option);
    lib.resolve("SherpaOnnxOnlineStreamAcceptWaveform", api_.accept_waveform);
    lib.resolve("SherpaOnnxIsOnlineStreamReady", api_.is_ready);
    lib.resolve("SherpaOnnxDecodeOnlineStream", api_.decode);
    lib.resolve("SherpaOnnxGetOnlineStreamResult", api_.result);
    lib.resolve("SherpaOnnxDestroyOnlineRecognizerResult", api_.destroy_result);
    lib.resolve("SherpaOnnxOnlineStreamInputFinished", api_.input_finished);
}

std::shared_ptr<SherpaOnnxRuntime> SherpaOnnxRuntime::open(
    const std::vector<std::string> &candidates) {
    const auto accept_version = [](const platform::RuntimeLibrary &library) {
        const auto version = library.function<sherpa::GetVersionStrFn>("SherpaOnnxGetVersionStr");
        const char *found = version();
        if (found == nullptr || std::strcmp(found, sherpa::SUPPORTED_VERSION) != 0) {
            throw std::runtime_error(std::string("version ") + (found ? found : "unknown") +
                                     ", but this build needs " + sherpa::SUPPORTED_VERSION);
        }
    };
    // ONNX Runtime keeps threads and global state, so the library stays until exit.
    auto library = platform::RuntimeLibrary::open(
        candidates, platform::RuntimeLibrary::Residency::UntilExit, accept_version);
    return std::shared_ptr<SherpaOnnxRuntime>(new SherpaOnnxRuntime(std::move(library)));
}

QString SherpaOnnxRuntime::version() const {
    return QString::fromUtf8(api_.version());
}

std::unique_ptr<StreamingRecognizer> SherpaOnnxRuntime::create_recognizer(
    const TransducerFiles &files, int threads, const QString &model_type) {
    const QByteArray encoder = files.encoder.toUtf8();
    const QByteArray decoder = files.decoder.toUtf8();
    const QByteArray joiner = files.joiner.toUtf8();
    const QByteArray tokens = files.tokens.toUtf8();
    const QByteArray type = model_type.toUtf8();
    sherpa::OnlineRecognizerConfig config{};
    config.model_config.transducer = {encoder.constData(), decoder.constData(), joiner.constData()};
    config.model_config.tokens = tokens.constData();
    config.model_config.num_threads = threads;
    config.model_config.provider = "cpu";
    config.model_config.debug = 0;
    config.model_config.model_type = type.constData();
    config.enable_endpoint = 1;
    config.rule1_min_trailing_silence = 2.4F;
    config.rule2_min_trailing_silence = 1.2F;
    config.rule3_min_utterance_length = 20.0F;
    const sherpa::OnlineRecognizer *recognizer = api_.create_recognizer(&config);
    if (recognizer == nullptr) {
        throw std::runtime_error("sherpa-onnx rejected the model");
    }
    return std::make_unique<SherpaRecognizer>(shared_from_this(), api_, recognizer);
}

}  // namespace dikto::engines
