#pragma once

#include "core/inject/ladder/injection_ladder.h"
#include "core/inject/notify_fn.h"

namespace dikto {

// This platform's rungs, top first; the clipboard rung, which gets the notifier, is always last.
InjectionLadder::Backends default_ladder_backends(NotifyFn notify);

}  // namespace dikto
