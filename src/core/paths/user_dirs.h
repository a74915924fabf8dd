#pragma once

#include <filesystem>

// The per-user directories of the application, after the XDG base directory rules:
// $XDG_*_HOME when it is an absolute path, else the usual folder under $HOME, then "dikto".
namespace dikto::paths {

std::filesystem::path config_dir();  // ~/.config/dikto
std::filesystem::path data_dir();    // ~/.local/share/dikto
std::filesystem::path state_dir();   // ~/.local/state/dikto
std::filesystem::path cache_dir();   // ~/.cache/dikto

}  // namespace dikto::paths
