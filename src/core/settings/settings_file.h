#pragma once

#include <filesystem>

#include "core/settings/settings.h"

namespace dikto::settings {

// config.json in the per-user configuration directory.
std::filesystem::path default_config_path();

// Never fails. A missing file gives the defaults. A file that cannot be read or parsed is moved
// to config.json.bak beside it (a failed move is ignored) and gives the defaults as well.
Settings load_settings(const std::filesystem::path &path);

// Writes the whole record to <path>.tmp, flushes it to disk and renames it over the file, so a
// crash at any moment leaves either the old or the new complete file. Creates the directory.
// Throws std::system_error (or std::filesystem::filesystem_error) with the reason on failure,
// after removing its temporary file.
void save_settings(const Settings &settings, const std::filesystem::path &path);

}  // namespace dikto::settings
