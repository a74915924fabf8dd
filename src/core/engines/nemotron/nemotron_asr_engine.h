// SPDX-License-Identifier: MIT
#pragma once

#include "core/engines/nemotron/streaming_recognizer.h"
#include "core/engines/stt_engine.h"

#include <QString>

#include <functional>
#include <memory>

namespace dikto::engines {

class SherpaOnnxRuntime;
struct TransducerFiles;

inline constexpr int DEFAULT_CHUNK_MS = 560;
inline constexpr int SAMPLE_RATE = 16'000;

// Opens the sherpa-onnx runtime (throws std::runtime_error with the loader's reason) and creates
// a recognizer from it (throws std::runtime_error when the model is rejected).
struct RecognizerSource {
    std::function<void()> open_runtime;
    std::function<std::unique_ptr<StreamingRecognizer>(const TransducerFiles &, int threads)>
        create;
};

// The sherpa-onnx library this build carries, from the application's private libraries.
RecognizerSource sherpa_onnx_source();

// NVIDIA's Nemotron streaming transducer on the CPU through sherpa-onnx: the recording is fed in
// fixed chunks and the running transcript is reported after each chunk that changed it.
class NemotronAsrEngine : public STTEngine {
public:
    NemotronAsrEngine(QString model_dir, int threads = 0, int chunk_ms = 0,
                      RecognizerSource source = sherpa_onnx_source());
    ~NemotronAsrEngine() override;

    QString id() const override { return QStringLiteral("nemotron"); }
    QString name() const override { return QStringLiteral("Nemotron 3.5 ASR"); }

    int thread_count() const { return threads_; }
    int chunk_ms() const { return chunk_ms_; }

    bool is_loaded() const override { return recognizer_ != nullptr; }
    void load() override;
    void unload() override { recognizer_.reset(); }
    TranscribeResult transcribe(std::span<const float> audio,
                                const std::optional<QString> &language = std::nullopt,
                                const SegmentCallback &on_segment = {}) override;

private:
    const QString model_dir_;
    const int threads_;
    const int chunk_ms_;
    const RecognizerSource source_;
    std::unique_ptr<StreamingRecognizer> recognizer_;
};

}  // namespace dikto::engines
