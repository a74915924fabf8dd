#include "core/engines/whisper_cpp_engine.h"

#include "core/engines/default_threads.h"
#include "core/engines/engine_errors.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <exception>
#include <stdexcept>
#include <string>

namespace dikto::engines {

namespace {

// whisper.cpp and ggml log to the terminal by default; their output must reach neither the
// terminal nor the application log.
void discard_log(ggml_log_level, const char *, void *) {}

// Carries the caller's segment callback through whisper.cpp's C callbacks. A throwing callback
// stops the decoding, and its exception is raised again once whisper_full has returned. An
// interruption of the engine (a new generation) or of this transcription (its stop flag) stops
// it too.
struct StreamingState {
    const SegmentCallback *on_segment = nullptr;
    std::function<int()> segment_count;
    std::function<Segment(int)> segment_at;
    std::exception_ptr failure;
    const std::atomic<unsigned> *generation = nullptr;
    unsigned generation_at_start = 0;
    const std::atomic<bool> *stop = nullptr;

    bool interrupted() const {
        return *generation != generation_at_start || (stop != nullptr && *stop);
    }
};

void on_new_segments(whisper_context *, whisper_state *, int new_count, void *user_data) {
    auto *state = static_cast<StreamingState *>(user_data);
    if (state->failure || state->on_segment == nullptr) {
        return;
    }
    try {
        const int total = state->segment_count();
        for (int index = total - new_count; index < total; ++index) {
            (*state->on_segment)(state->segment_at(index));
        }
    } catch (...) {
        state->failure = std::current_exception();
    }
}

bool abort_after_failure_or_interruption(void *user_data) {
    const auto *state = static_cast<StreamingState *>(user_data);
    return state->failure != nullptr || state->interrupted();
}

}  // namespace

QString whisper_language_code(const std::optional<QString> &language) {
    return !language || language->isEmpty() ? QStringLiteral("auto") : *language;
}

WhisperCppEngine::WhisperCppEngine(QString model_path, int threads,
                                   std::vector<std::string> runtime_candidates)
    : model_path_(std::move(model_path)),
      threads_(threads > 0 ? threads : default_threads()),
      runtime_candidates_(std::move(runtime_candidates)) {}

WhisperCppEngine::~WhisperCppEngine() {
    unload();
}

class WhisperCppEngine::StateLease {
public:
    explicit StateLease(WhisperCppEngine &engine) : engine_(engine), state_(engine.take_state()) {}
    ~StateLease() { engine_.give_back_state(state_); }
    StateLease(const StateLease &) = delete;
    StateLease &operator=(const StateLease &) = delete;
    whisper_state *get() const { return state_; }

private:
    WhisperCppEngine &engine_;
    whisper_state *const state_;
};

whisper_state *WhisperCppEngine::take_state() {
    {
        std::lock_guard guard(states_lock_);
        if (!idle_states_.empty()) {
            whisper_state *state = idle_states_.back();
            idle_states_.pop_back();
            return state;
        }
    }
    whisper_state *state = api_.init_state(context_.get());
    if (state == nullptr) {
        throw EngineUnavailable(
            QCoreApplication::translate("WhisperCppEngine",
                                        "whisper.cpp could not prepare a transcription: the "
                                        "computer may be out of memory."),
            QCoreApplication::translate("WhisperCppEngine",
                                        "Close other programs or choose a smaller model, then "
                                        "try again."));
    }
    return state;
}

void WhisperCppEngine::give_back_state(whisper_state *state) {
    std::lock_guard guard(states_lock_);
    idle_states_.push_back(state);
}

void WhisperCppEngine::free_idle_states() {
    std::lock_guard guard(states_lock_);
    for (whisper_state *state : idle_states_) {
        api_.free_state(state);
    }
    idle_states_.clear();
}

void WhisperCppEngine::load() {
    if (is_loaded()) {
        return;
    }
    if (!QFileInfo::exists(model_path_)) {
        throw EngineUnavailable(
            QCoreApplication::translate("WhisperCppEngine", "model file missing: %1")
                .arg(model_path_),
            QCoreApplication::translate("WhisperCppEngine",
                                        "Download the model from the Models page first."));
    }
    try {
        api_ = load_whisper_api(runtime_candidates_);
    } catch (const std::runtime_error &error) {
        throw EngineUnavailable(
            QCoreApplication::translate("WhisperCppEngine",
                                        "The whisper.cpp runtime is not installed: %1")
                .arg(QString::fromUtf8(error.what())),
            QCoreApplication::translate(
                "WhisperCppEngine",
                "Install the optional local speech-to-text component of dikto (the whisper.cpp "
                "library libwhisper.so.1)."));
    }
    api_.log_set(discard_log, nullptr);
    whisper_context *context = api_.init_from_file_with_params_no_state(
        model_path_.toUtf8().constData(), api_.context_default_params());
    if (context == nullptr) {
        throw std::runtime_error(
            QCoreApplication::translate(
                "WhisperCppEngine",
                "Could not load the model file %1: it is damaged, incomplete or not a whisper.cpp "
                "model.")
                .arg(model_path_)
                .toStdString());
    }
    context_ = std::unique_ptr<whisper_context, ContextDeleter>(context, ContextDeleter{api_.free});
    // The first transcription's state, so that a loaded engine decodes at once.
    try {
        give_back_state(take_state());
    } catch (...) {
        context_.reset();
        throw;
    }
}

void WhisperCppEngine::unload() {
    if (!context_) {
        return;
    }
    free_idle_states();
    context_.reset();
}

Segment WhisperCppEngine::segment_at(whisper_state *state, int index) const {
    return Segment{
        QString::fromUtf8(api_.full_get_segment_text_from_state(state, index)).trimmed(),
        api_.full_get_segment_t0_from_state(state, index) * 10,
        api_.full_get_segment_t1_from_state(state, index) * 10,
    };
}

TranscribeResult WhisperCppEngine::transcribe(std::span<const float> audio,
                                              const std::optional<QString> &language,
                                              const SegmentCallback &on_segment) {
    return transcribe_continuing(audio, QString(), language, on_segment, nullptr);
}

TranscribeResult WhisperCppEngine::transcribe_continuing(std::span<const float> audio,
                                                         const QString &preceding_text,
                                                         const std::optional<QString> &language,
                                                         const SegmentCallback &on_segment,
                                                         const std::atomic<bool> *stop) {
    if (!is_loaded()) {
        throw EngineNotLoaded();
    }
    const QString code = whisper_language_code(language);
    const bool detect = code == QStringLiteral("auto");
    const std::string language_code = code.toStdString();

    whisper_full_params params = api_.full_default_params(WHISPER_SAMPLING_GREEDY);
    params.n_threads = threads_;
    params.print_realtime = false;
    params.print_progress = false;
    params.language = language_code.c_str();
    const std::string prompt = preceding_text.trimmed().toStdString();
    if (!prompt.empty()) {
        params.initial_prompt = prompt.c_str();
    }

    const StateLease state(*this);
    StreamingState streaming;
    streaming.generation = &interrupt_generation_;
    streaming.generation_at_start = interrupt_generation_;
    streaming.stop = stop;
    params.abort_callback = abort_after_failure_or_interruption;
    params.abort_callback_user_data = &streaming;
    if (on_segment) {
        streaming.on_segment = &on_segment;
        streaming.segment_count = [this, &state] {
            return api_.full_n_segments_from_state(state.get());
        };
        streaming.segment_at = [this, &state](int index) { return segment_at(state.get(), index); };
        params.new_segment_callback = on_new_segments;
        params.new_segment_callback_user_data = &streaming;
    }

    const int status = api_.full_with_state(context_.get(), state.get(), params, audio.data(),
                                            static_cast<int>(audio.size()));
    if (streaming.failure) {
        std::rethrow_exception(streaming.failure);
    }
    if (status != 0 && streaming.interrupted()) {
        throw EngineInterrupted();
    }
    if (status != 0) {
        throw std::runtime_error(
            QCoreApplication::translate("WhisperCppEngine",
                                        "whisper.cpp could not transcribe the audio (error %1).")
                .arg(status)
                .toStdString());
    }

    TranscribeResult result;
    const int count = api_.full_n_segments_from_state(state.get());
    result.segments.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        result.segments.push_back(segment_at(state.get(), index));
    }
    if (!detect) {
        result.language = code;
    }
    return result;
}

}  // namespace dikto::engines
