#pragma once

#include <QString>

namespace dikto {

// XDG_SESSION_TYPE lower-cased ("wayland", "x11", ...), empty when unset.
inline QString session_type() { return qEnvironmentVariable("XDG_SESSION_TYPE").toLower(); }

}  // namespace dikto
