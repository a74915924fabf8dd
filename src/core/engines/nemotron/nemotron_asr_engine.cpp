// SPDX-License-Identifier: MIT
#include "core/engines/nemotron/nemotron_asr_engine.h"

#include <QCoreApplication>

#include "core/engines/engine_errors.h"
#include "core/engines/nemotron/sherpa_onnx_runtime.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <exception>

namespace dikto::engines {
namespace {

constexpr int DEFAULT_THREADS = 4;

const QString ENCODER = QStringLiteral("encoder.int8.onnx");
const QString DECODER = QStringLiteral("decoder.int8.onnx");
const QString JOINER = QStringLiteral("joiner.int8.onnx");
const QString TOKENS = QStringLiteral("tokens.txt");

}  // namespace

RecognizerSource sherpa_onnx_source() {
    // The runtime is opened once per engine load and kept by the recognizers made from it.
    auto runtime = std::make_shared<std::shared_ptr<SherpaOnnxRuntime>>();
    return {
        [runtime] { *runtime = SherpaOnnxRuntime::open(sherpa_onnx_library_candidates()); },
        [runtime](const TransducerFiles &files, int threads) {
            return (*runtime)->create_recognizer(files, threads, QStringLiteral("nemotron"));
        },
    };
}

NemotronAsrEngine::NemotronAsrEngine(QString model_dir, int threads, int chunk_ms,
                                     RecognizerSource source)
    : model_dir_(std::move(model_dir)),
      threads_(threads > 0 ? threads : DEFAULT_THREADS),
      chunk_ms_(chunk_ms > 0 ? chunk_ms : DEFAULT_CHUNK_MS),
      source_(std::move(source)) {}

NemotronAsrEngine::~NemotronAsrEngine() = default;

void NemotronAsrEngine::load() {
    if (recognizer_) {
        return;
    }
    try {
        source_.open_runtime();
    } catch (const std::exception &error) {
        throw EngineUnavailable(
            QCoreApplication::translate("NemotronAsrEngine", "sherpa-onnx is not installed: %1")
                .arg(QString::fromUtf8(error.what())),
            QCoreApplication::translate(
                "NemotronAsrEngine",
                "Install the Dikto package that includes Nemotron support, or build "
                "Dikto from source with its optional Nemotron component."));
    }
    const TransducerFiles files{
        model_dir_ + QLatin1Char('/') + ENCODER, model_dir_ + QLatin1Char('/') + DECODER,
        model_dir_ + QLatin1Char('/') + JOINER, model_dir_ + QLatin1Char('/') + TOKENS};
    QStringList missing;
    for (const QString &name : {ENCODER, DECODER, JOINER, TOKENS}) {
        if (!QFileInfo::exists(model_dir_ + QLatin1Char('/') + name)) {
            missing << name;
        }
    }
    if (!missing.isEmpty()) {
        throw EngineUnavailable(
            QCoreApplication::translate("NemotronAsrEngine", "model files missing: %1")
                .arg(missing.join(QStringLiteral(", "))),
            QCoreApplication::translate("NemotronAsrEngine",
                                        "Re-download the model from the Models page."));
    }
    try {
        recognizer_ = source_.create(files, threads_);
    } catch (const std::exception &error) {
        throw EngineUnavailable(
            QCoreApplication::translate("NemotronAsrEngine",
                                        "Nemotron could not load the model: %1")
                .arg(QString::fromUtf8(error.what())),
            QCoreApplication::translate("NemotronAsrEngine",
                                        "Re-download the model from the Models page."));
    }
}

TranscribeResult NemotronAsrEngine::transcribe(std::span<const float> audio,
                                               const std::optional<QString> &language,
                                               const SegmentCallback &on_segment) {
    if (!recognizer_) {
        throw EngineNotLoaded();
    }
    const QString code = language && !language->isEmpty() ? *language : QStringLiteral("auto");
    const std::unique_ptr<RecognitionStream> stream = recognizer_->create_stream(code);
    const std::size_t chunk = static_cast<std::size_t>(SAMPLE_RATE) * chunk_ms_ / 1000;
    QString reported;
    std::int64_t elapsed_ms = 0;
    for (std::size_t start = 0; start < audio.size(); start += chunk) {
        stream->accept(audio.subspan(start, std::min(chunk, audio.size() - start)));
        stream->decode_ready();
        const QString text = stream->text();
        if (on_segment && !text.isEmpty() && text != reported) {
            on_segment(Segment{text, elapsed_ms, elapsed_ms + chunk_ms_});
            reported = text;
        }
        elapsed_ms += chunk_ms_;
    }
    stream->input_finished();
    stream->decode_ready();
    const QString final_text = stream->text();
    if (on_segment && !final_text.isEmpty() && final_text != reported) {
        on_segment(Segment{final_text, elapsed_ms, elapsed_ms});
    }
    const QString text = final_text.isEmpty() ? reported : final_text;
    TranscribeResult result;
    if (!text.isEmpty()) {
        result.segments.push_back(Segment{text, 0, elapsed_ms});
    }
    if (code != QLatin1String("auto")) {
        result.language = code;
    }
    return result;
}

}  // namespace dikto::engines
