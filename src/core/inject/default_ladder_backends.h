#pragma once

#include "core/inject/ladder/injection_ladder.h"
#include "core/inject/notify_fn.h"

namespace dikto {

// This platform's rungs, top first; the clipboard rung, which gets the notifier, is always last.
InjectionLadder::Backends default_ladder_backends(NotifyFn notify);

// Whether the user holds a modifier key, where this platform and session can tell (X11).
InjectionLadder::ModifierProbe default_modifier_probe();

// The class of the window with the keyboard focus, where this platform and session can tell
// (X11); empty otherwise.
QString default_focused_window_class();

}  // namespace dikto
