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
// stops the decoding, and its exception is raised again once whisper_full has returned.
struct StreamingState {
    const SegmentCallback *on_segment = nullptr;
    std::function<int()> segment_count;
    std::function<Segment(int)> segment_at;
    std::exception_ptr failure;
};

void on_new_segments(whisper_context *, whisper_state *, int new_count, void *user_data) {
    auto *state = static_cast<StreamingState *>(user_data);
    if (state->failure) {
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

bool abort_after_failure(void *user_data) {
    return static_cast<StreamingState *>(user_data)->failure != nullptr;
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

WhisperCppEngine::~WhisperCppEngine() = default;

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
    whisper_context *context = api_.init_from_file_with_params(model_path_.toUtf8().constData(),
                                                               api_.context_default_params());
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
}

void WhisperCppEngine::unload() {
    context_.reset();
}

Segment WhisperCppEngine::segment_at(int index) const {
    return Segment{
        QString::fromUtf8(api_.full_get_segment_text(context_.get(), index)).trimmed(),
        api_.full_get_segment_t0(context_.get(), index) * 10,
        api_.full_get_segment_t1(context_.get(), index) * 10,
    };
}

TranscribeResult WhisperCppEngine::transcribe(std::span<const float> audio,
                                              const std::optional<QString> &language,
                                              const SegmentCallback &on_segment) {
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

    StreamingState streaming;
    if (on_segment) {
        streaming.on_segment = &on_segment;
        streaming.segment_count = [this] { return api_.full_n_segments(context_.get()); };
        streaming.segment_at = [this](int index) { return segment_at(index); };
        params.new_segment_callback = on_new_segments;
        params.new_segment_callback_user_data = &streaming;
        params.abort_callback = abort_after_failure;
        params.abort_callback_user_data = &streaming;
    }

    const int status =
        api_.full(context_.get(), params, audio.data(), static_cast<int>(audio.size()));
    if (streaming.failure) {
        std::rethrow_exception(streaming.failure);
    }
    if (status != 0) {
        throw std::runtime_error(
            QCoreApplication::translate("WhisperCppEngine",
                                        "whisper.cpp could not transcribe the audio (error %1).")
                .arg(status)
                .toStdString());
    }

    TranscribeResult result;
    const int count = api_.full_n_segments(context_.get());
    result.segments.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        result.segments.push_back(segment_at(index));
    }
    if (!detect) {
        result.language = code;
    }
    return result;
}

}  // namespace dikto::engines
