#pragma once

#include <whisper.h>

#include <string>
#include <vector>

namespace dikto::engines {

// The whisper.cpp functions the engine calls, resolved from the shared library at run time.
struct WhisperApi {
    decltype(&whisper_log_set) log_set = nullptr;
    decltype(&whisper_context_default_params) context_default_params = nullptr;
    decltype(&whisper_init_from_file_with_params) init_from_file_with_params = nullptr;
    decltype(&whisper_free) free = nullptr;
    decltype(&whisper_full_default_params) full_default_params = nullptr;
    decltype(&whisper_full) full = nullptr;
    decltype(&whisper_full_n_segments) full_n_segments = nullptr;
    decltype(&whisper_full_get_segment_text) full_get_segment_text = nullptr;
    decltype(&whisper_full_get_segment_t0) full_get_segment_t0 = nullptr;
    decltype(&whisper_full_get_segment_t1) full_get_segment_t1 = nullptr;
};

// Where the library is looked for, in order: beside the executable, in the installation's
// lib/dikto folder, then by the system's library search.
std::vector<std::string> whisper_library_candidates();

// Opens the first candidate that loads and resolves the functions. Throws std::runtime_error
// carrying the loader's messages when none does.
WhisperApi load_whisper_api(const std::vector<std::string> &candidates);

}  // namespace dikto::engines
