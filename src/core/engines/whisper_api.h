#pragma once

#include <whisper.h>

#include <string>
#include <vector>

namespace dikto::engines {

// The whisper.cpp functions the engine calls, resolved from the shared library at run time.
struct WhisperApi {
    decltype(&whisper_log_set) log_set = nullptr;
    decltype(&whisper_context_default_params) context_default_params = nullptr;
    decltype(&whisper_init_from_file_with_params_no_state) init_from_file_with_params_no_state =
        nullptr;
    decltype(&whisper_free) free = nullptr;
    decltype(&whisper_init_state) init_state = nullptr;
    decltype(&whisper_free_state) free_state = nullptr;
    decltype(&whisper_full_default_params) full_default_params = nullptr;
    decltype(&whisper_full_with_state) full_with_state = nullptr;
    decltype(&whisper_full_n_segments_from_state) full_n_segments_from_state = nullptr;
    decltype(&whisper_full_get_segment_text_from_state) full_get_segment_text_from_state =
        nullptr;
    decltype(&whisper_full_get_segment_t0_from_state) full_get_segment_t0_from_state = nullptr;
    decltype(&whisper_full_get_segment_t1_from_state) full_get_segment_t1_from_state = nullptr;
};

// Where the library is looked for, in order: beside the executable, in the installation's
// lib/dikto folder, then by the system's library search.
std::vector<std::string> whisper_library_candidates();

// Opens the first candidate that loads and resolves the functions. Throws std::runtime_error
// carrying the loader's messages when none does.
WhisperApi load_whisper_api(const std::vector<std::string> &candidates);

}  // namespace dikto::engines
