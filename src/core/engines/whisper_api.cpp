#include "core/engines/whisper_api.h"

#include "core/engines/dynamic_library.h"

#include <QCoreApplication>

#include <stdexcept>
#include <string>

namespace dikto::engines {

namespace {

constexpr const char *LIBRARY_NAME = "libwhisper.so.1";

template <typename Function>
void resolve(const DynamicLibrary &library, const char *name, Function &function) {
    function = reinterpret_cast<Function>(library.symbol(name));
}

WhisperApi resolve_api(const DynamicLibrary &library) {
    WhisperApi api;
    resolve(library, "whisper_log_set", api.log_set);
    resolve(library, "whisper_context_default_params", api.context_default_params);
    resolve(library, "whisper_init_from_file_with_params", api.init_from_file_with_params);
    resolve(library, "whisper_free", api.free);
    resolve(library, "whisper_full_default_params", api.full_default_params);
    resolve(library, "whisper_full", api.full);
    resolve(library, "whisper_full_n_segments", api.full_n_segments);
    resolve(library, "whisper_full_get_segment_text", api.full_get_segment_text);
    resolve(library, "whisper_full_get_segment_t0", api.full_get_segment_t0);
    resolve(library, "whisper_full_get_segment_t1", api.full_get_segment_t1);
    return api;
}

}  // namespace

std::vector<std::filesystem::path> whisper_library_candidates() {
    const std::filesystem::path executable_dir =
        QCoreApplication::applicationDirPath().toStdString();
    return {executable_dir / LIBRARY_NAME, executable_dir / ".." / "lib" / "dikto" / LIBRARY_NAME,
            LIBRARY_NAME};
}

WhisperApi load_whisper_api(const std::vector<std::filesystem::path> &candidates) {
    std::string errors;
    for (const std::filesystem::path &candidate : candidates) {
        try {
            return resolve_api(DynamicLibrary(candidate));
        } catch (const std::runtime_error &error) {
            errors += (errors.empty() ? "" : "; ") + std::string(error.what());
        }
    }
    throw std::runtime_error(errors.empty() ? std::string("no library to try") : errors);
}

}  // namespace dikto::engines
