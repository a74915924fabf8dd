#pragma once

#include "core/engines/stt_engine.h"
#include "core/engines/whisper_api.h"

#include <QString>

#include <atomic>
#include <mutex>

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
    // The preceding text becomes whisper.cpp's initial prompt.
    TranscribeResult transcribe_continuing(std::span<const float> audio,
                                           const QString &preceding_text,
                                           const std::optional<QString> &language,
                                           const SegmentCallback &on_segment = {},
                                           const std::atomic<bool> *stop = nullptr) override;
    // Each transcription decodes in a whisper.cpp state of its own, taken from a pool; the states
    // share the model's weights.
    bool supports_concurrent_transcriptions() const override { return true; }
    bool stops_stale_decodes() const override { return true; }
    // Stops the transcriptions running now at whisper.cpp's next check (between decoder steps and
    // windows; an encoder pass already running finishes first). Later ones run normally.
    void interrupt() override { ++interrupt_generation_; }

private:
    struct ContextDeleter {
        decltype(&whisper_free) free;
        void operator()(whisper_context *context) const { free(context); }
    };
    // A pooled state, given back when the transcription ends.
    class StateLease;

    whisper_state *take_state();
    void give_back_state(whisper_state *state);
    void free_idle_states();
    Segment segment_at(whisper_state *state, int index) const;

    const QString model_path_;
    const int threads_;
    const std::vector<std::string> runtime_candidates_;
    WhisperApi api_;
    std::unique_ptr<whisper_context, ContextDeleter> context_;
    std::mutex states_lock_;  // guards idle_states_
    std::vector<whisper_state *> idle_states_;
    std::atomic<unsigned> interrupt_generation_{0};
};

}  // namespace dikto::engines
