#pragma once

#include <QString>

namespace dikto {

// XDG_SESSION_TYPE lower-cased ("wayland", "x11", ...), empty when unset.
inline QString session_type() { return qEnvironmentVariable("XDG_SESSION_TYPE").toLower(); }

// A Wayland session, named so or, when the type is not set (a session started by hand, some
// display managers), recognised by its Wayland display. X11 clients there reach XWayland only.
inline bool is_wayland_session() {
    const QString type = session_type();
    return type == QLatin1String("wayland") ||
           (type.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
}

}  // namespace dikto
