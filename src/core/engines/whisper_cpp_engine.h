#pragma once

#include "core/engines/stt_engine.h"
#include "core/engines/whisper_api.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dikto::engines {

// The language code handed to whisper.cpp: the requested code, or "auto" (detect) for an absent or
// empty request or "auto".
QString whisper_language_code(const std::optional<QString> &language);

// The default local engine: a GGML Whisper model run on the CPU through whisper.cpp, whose shared
// library is opened at the first load. Each segment is handed to the caller as it is decoded.
class WhisperCppEngine : public STTEngine {
public:
    // `threads` of 0 or less means default_threads(). `runtime_candidates` are the library files
    // tried by load, in order.
    explicit WhisperCppEngine(
        QString model_path, int threads = 0,
        std::vector<std::string> runtime_candidates = whisper_library_candidates());
    ~WhisperCppEngine() override;

    QString id() const override { return QStringLiteral("whispercpp"); }
    QString name() const override { return QStringLiteral("whisper.cpp"); }

    int thread_count() const { return threads_; }

    bool is_loaded() const override { return context_ != nullptr; }
    void load() override;
    void unload() override;
    TranscribeResult transcribe(std::span<const float> audio,
                                const std::optional<QString> &language = std::nullopt,
                                const SegmentCallback &on_segment = {}) override;

private:
    struct ContextDeleter {
        decltype(&whisper_free) free;
        void operator()(whisper_context *context) const { free(context); }
    };

    Segment segment_at(int index) const;

    const QString model_path_;
    const int threads_;
    const std::vector<std::string> runtime_candidates_;
    WhisperApi api_;
    std::unique_ptr<whisper_context, ContextDeleter> context_;
};

}  // namespace dikto::engines
