// SPDX-License-Identifier: MIT
#include "core/hotkeys/linux/xrecord_listener.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>

#include "core/platform/runtime_library.h"
#include "core/platform/thread_name.h"

// After every Qt header: Xlib's macros (None, Bool, Status, KeyPress) collide with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <X11/keysym.h>

namespace dikto {
namespace {

constexpr int POLL_INTERVAL_MS = 100;

// The Xlib and RECORD functions the listener uses, resolved once for the whole process.
struct XFunctions {
    std::unique_ptr<platform::RuntimeLibrary> x11;
    std::unique_ptr<platform::RuntimeLibrary> xtst;
    decltype(&XOpenDisplay) open_display;
    decltype(&XCloseDisplay) close_display;
    decltype(&XConnectionNumber) connection_number;
    decltype(&XSync) sync;
    decltype(&XFlush) flush;
    decltype(&XkbKeycodeToKeysym) keycode_to_keysym;
    decltype(&XKeysymToString) keysym_to_string;
    decltype(&XRecordQueryVersion) query_version;
    decltype(&XRecordAllocRange) alloc_range;
    decltype(&XFree) free;
    decltype(&XRecordCreateContext) create_context;
    decltype(&XRecordEnableContextAsync) enable_context_async;
    decltype(&XRecordProcessReplies) process_replies;
    decltype(&XRecordDisableContext) disable_context;
    decltype(&XRecordFreeContext) free_context;
    decltype(&XRecordFreeData) free_data;

    XFunctions() {
        using platform::RuntimeLibrary;
        x11 = RuntimeLibrary::open({"libX11.so.6", "libX11.so"},
                                   RuntimeLibrary::Residency::UntilExit);
        xtst = RuntimeLibrary::open({"libXtst.so.6", "libXtst.so"},
                                    RuntimeLibrary::Residency::UntilExit);
        x11->resolve("XOpenDisplay", open_display);
        x11->resolve("XCloseDisplay", close_display);
        x11->resolve("XConnectionNumber", connection_number);
        x11->resolve("XSync", sync);
        x11->resolve("XFlush", flush);
        x11->resolve("XkbKeycodeToKeysym", keycode_to_keysym);
        x11->resolve("XKeysymToString", keysym_to_string);
        x11->resolve("XFree", free);
        xtst->resolve("XRecordQueryVersion", query_version);
        xtst->resolve("XRecordAllocRange", alloc_range);
        xtst->resolve("XRecordCreateContext", create_context);
        xtst->resolve("XRecordEnableContextAsync", enable_context_async);
        xtst->resolve("XRecordProcessReplies", process_replies);
        xtst->resolve("XRecordDisableContext", disable_context);
        xtst->resolve("XRecordFreeContext", free_context);
        xtst->resolve("XRecordFreeData", free_data);
    }
};

// Loaded on first use; a failed load is tried again next time.
const XFunctions &x_functions() {
    static const XFunctions functions;
    return functions;
}

QString key_name(const XFunctions &x, KeySym keysym) {
    switch (keysym) {
        case NoSymbol:
            return {};
        case XK_Control_L:
        case XK_Control_R:
            return QStringLiteral("ctrl");
        case XK_Alt_L:
        case XK_Alt_R:
        case XK_Meta_L:
        case XK_Meta_R:
            return QStringLiteral("alt");
        case XK_Shift_L:
        case XK_Shift_R:
            return QStringLiteral("shift");
        case XK_Super_L:
        case XK_Super_R:
        case XK_Hyper_L:
        case XK_Hyper_R:
            return QStringLiteral("super");
        case XK_space:
            return QStringLiteral("space");
        default:
            break;
    }
    const bool latin1_character = (keysym > XK_space && keysym <= XK_asciitilde) ||
                                  (keysym >= XK_nobreakspace && keysym <= XK_ydiaeresis);
    if (latin1_character) {
        return QString(QChar(static_cast<char16_t>(keysym))).toLower();
    }
    const char *name = x.keysym_to_string(keysym);
    return name ? QString::fromLatin1(name).toLower() : QString();
}

}  // namespace

struct XRecordListener::Session {
    const XRecordListener *listener = nullptr;
    Display *control = nullptr;  // makes and ends the recording, looks up keysyms
    Display *data = nullptr;     // receives the recorded events
    XRecordContext context = 0;
    int wake[2] = {-1, -1};  // written by stop() to end the thread's wait
};

XRecordListener::XRecordListener(KeyHandler on_press, KeyHandler on_release)
    : on_press_(std::move(on_press)), on_release_(std::move(on_release)) {}

XRecordListener::~XRecordListener() {
    stop();
}

void XRecordListener::load_libraries() {
    x_functions();
}

void XRecordListener::start() {
    stop();
    const XFunctions &x = x_functions();
    auto session = std::make_unique<Session>();
    session->listener = this;
    auto fail = [&](const char *reason) {
        if (session->data) {
            x.close_display(session->data);
        }
        if (session->control) {
            x.close_display(session->control);
        }
        throw std::runtime_error(reason);
    };
    session->control = x.open_display(nullptr);
    session->data = x.open_display(nullptr);
    if (!session->control || !session->data) {
        fail("cannot open the X display");
    }
    int major = 0;
    int minor = 0;
    if (!x.query_version(session->control, &major, &minor)) {
        fail("the X server lacks the RECORD extension");
    }
    XRecordRange *range = x.alloc_range();
    if (!range) {
        fail("cannot allocate an XRecord range");
    }
    range->device_events.first = KeyPress;
    range->device_events.last = KeyRelease;
    XRecordClientSpec clients = XRecordAllClients;
    session->context = x.create_context(session->control, 0, &clients, 1, &range, 1);
    x.free(range);
    if (!session->context) {
        fail("cannot create an XRecord context");
    }
    x.sync(session->control, False);
    // Called by Xlib on the listener thread, inside process_replies, for every recorded event.
    auto on_record = [](XPointer closure, XRecordInterceptData *record) {
        const auto *session = reinterpret_cast<const Session *>(closure);
        const XFunctions &x = x_functions();
        if (record->category == XRecordFromServer && record->data_len > 0) {
            const auto *bytes = reinterpret_cast<const unsigned char *>(record->data);
            const int type = bytes[0] & 0x7f;
            const KeySym keysym = x.keycode_to_keysym(session->control, bytes[1], 0, 0);
            if (type == KeyPress) {
                session->listener->on_press_(key_name(x, keysym));
            } else if (type == KeyRelease) {
                session->listener->on_release_(key_name(x, keysym));
            }
        }
        x.free_data(record);
    };
    if (!x.enable_context_async(session->data, session->context, on_record,
                                reinterpret_cast<XPointer>(session.get()))) {
        x.free_context(session->control, session->context);
        fail("cannot enable the XRecord context");
    }
    if (::pipe2(session->wake, O_CLOEXEC) != 0) {
        x.disable_context(session->control, session->context);
        x.free_context(session->control, session->context);
        fail("cannot create the listener's wake-up pipe");
    }
    session_ = std::move(session);
    thread_ = std::thread([this] { listen(); });
}

void XRecordListener::listen() {
    name_this_thread("dikto-x11-keys");
    const XFunctions &x = x_functions();
    pollfd waiting[2] = {{x.connection_number(session_->data), POLLIN, 0},
                         {session_->wake[0], POLLIN, 0}};
    while (true) {
        x.process_replies(session_->data);
        if (::poll(waiting, 2, POLL_INTERVAL_MS) < 0 && errno != EINTR) {
            return;
        }
        if (waiting[1].revents != 0) {
            return;
        }
    }
}

void XRecordListener::stop() {
    if (!session_) {
        return;
    }
    const XFunctions &x = x_functions();
    const char wake_up = 1;
    [[maybe_unused]] const ssize_t written = ::write(session_->wake[1], &wake_up, 1);
    thread_.join();
    x.disable_context(session_->control, session_->context);
    x.free_context(session_->control, session_->context);
    x.sync(session_->control, False);
    x.close_display(session_->data);
    x.close_display(session_->control);
    ::close(session_->wake[0]);
    ::close(session_->wake[1]);
    session_.reset();
}

}  // namespace dikto
