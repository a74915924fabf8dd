#pragma once

#include <string>

#include "core/settings/settings.h"

namespace dikto::testing {

// A record whose file is about a megabyte, so that writing it takes long enough for a kill to
// land in the middle; the letter tells two such records apart in every part of the file.
inline settings::Settings large_record(char letter) {
    settings::Settings record;
    record.recording_save_dir = std::string(400000, letter);
    record.proofread_custom_prompt = std::string(200000, letter) + "\u00e5";
    for (int index = 0; index < 2000; ++index) {
        record.language_models["lang-" + std::to_string(index)] = std::string(100, letter);
    }
    return record;
}

}  // namespace dikto::testing
