#pragma once

#include <QString>

#include <optional>

namespace dikto::x11 {

// Questions to the X server named by DISPLAY about the user's keyboard and windows. Each opens a
// connection of its own (libX11 is loaded on first use), so they answer for the display of the
// moment; none is asked at more than a few dozen times a second.

// Whether a modifier key (Shift, Ctrl, Alt, Super, AltGr) is physically down; none when no X
// display can be reached.
std::optional<bool> modifier_held();

// The class of the window that has the keyboard focus (its WM_CLASS class, or the name part where
// the class is missing), lower-cased; empty when unknown.
QString focused_window_class();

}  // namespace dikto::x11
