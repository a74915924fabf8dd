// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <filesystem>

// The desktop entry that makes the session start dikto at login, after the XDG autostart rules.
namespace dikto::autostart {

// Passed to dikto by the entry: start in the tray without showing the window.
inline constexpr const char *HIDDEN_OPTION = "--hidden";

// $XDG_CONFIG_HOME/autostart/dikto.desktop, or ~/.config/autostart/dikto.desktop.
std::filesystem::path entry_path();

// The entry's text for the executable at that path, quoted for the Exec key as the desktop entry
// specification asks.
QString entry_text(const QString &executable);

}  // namespace dikto::autostart
