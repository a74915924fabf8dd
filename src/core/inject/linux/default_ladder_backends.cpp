#include "core/inject/linux/default_ladder_backends.h"

#include "core/inject/linux/clipboard_backend.h"
#include "core/inject/linux/ibus_backend.h"
#include "core/inject/linux/remote_desktop_backend.h"
#include "core/inject/linux/wtype_backend.h"
#include "core/inject/linux/xdotool_backend.h"
#include "core/inject/linux/ydotool_backend.h"
#include "core/platform/session_type.h"

namespace dikto {

InjectionLadder::Backends default_ladder_backends(NotifyFn notify) {
    InjectionLadder::Backends backends;
    if (session_type() == QLatin1String("x11")) {
        backends.push_back(std::make_shared<XdotoolBackend>());
    } else {
        backends.push_back(std::make_shared<YdotoolBackend>());
        backends.push_back(std::make_shared<RemoteDesktopBackend>());
        backends.push_back(std::make_shared<IBusBackend>());
        backends.push_back(std::make_shared<WtypeBackend>());
        backends.push_back(std::make_shared<XdotoolBackend>());
    }
    backends.push_back(std::make_shared<ClipboardBackend>(std::move(notify)));
    return backends;
}

}  // namespace dikto
