#include "core/engines/whisper_api.h"

#include "core/paths/share_dir.h"
#include "core/platform/runtime_library.h"

namespace dikto::engines {

namespace {

constexpr const char *LIBRARY_NAME = "libwhisper.so.1";

WhisperApi resolve_api(const platform::RuntimeLibrary &library) {
    WhisperApi api;
    library.resolve("whisper_log_set", api.log_set);
    library.resolve("whisper_context_default_params", api.context_default_params);
    library.resolve("whisper_init_from_file_with_params_no_state",
                    api.init_from_file_with_params_no_state);
    library.resolve("whisper_free", api.free);
    library.resolve("whisper_init_state", api.init_state);
    library.resolve("whisper_free_state", api.free_state);
    library.resolve("whisper_full_default_params", api.full_default_params);
    library.resolve("whisper_full_with_state", api.full_with_state);
    library.resolve("whisper_full_n_segments_from_state", api.full_n_segments_from_state);
    library.resolve("whisper_full_get_segment_text_from_state",
                    api.full_get_segment_text_from_state);
    library.resolve("whisper_full_get_segment_t0_from_state", api.full_get_segment_t0_from_state);
    library.resolve("whisper_full_get_segment_t1_from_state", api.full_get_segment_t1_from_state);
    return api;
}

}  // namespace

std::vector<std::string> whisper_library_candidates() {
    std::vector<std::string> candidates = paths::private_library_candidates(LIBRARY_NAME);
    candidates.emplace_back(LIBRARY_NAME);
    return candidates;
}

WhisperApi load_whisper_api(const std::vector<std::string> &candidates) {
    WhisperApi api;
    // whisper.cpp keeps thread pools and global state that do not survive being unloaded.
    platform::RuntimeLibrary::open(
        candidates, platform::RuntimeLibrary::Residency::UntilExit,
        [&api](const platform::RuntimeLibrary &library) { api = resolve_api(library); });
    return api;
}

}  // namespace dikto::engines
