// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace dikto::settings {

enum class ReadOutcome { Read, Missing, Unreadable };

// Reads the whole file into `text`; on Unreadable, `reason` says why.
ReadOutcome read_whole_file(const std::filesystem::path &path, std::string &text,
                            std::string &reason);

// Flushes what was written through that open descriptor to the disk; false when the system says
// it could not.
bool flush_to_disk(int fd);

// Creates or replaces the file with `text` and flushes it to the disk before returning, so that a
// rename right after it cannot leave an empty file behind a power loss. Throws std::system_error.
void write_durably(const std::filesystem::path &path, const std::string &text);

}  // namespace dikto::settings
