#include "core/inject/linux/x11_keyboard_state.h"

#include <array>
#include <memory>

#include "core/platform/runtime_library.h"

// After every Qt header: Xlib's macros (None, Bool, Status) collide with Qt's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace dikto::x11 {
namespace {

struct XFunctions {
    std::unique_ptr<platform::RuntimeLibrary> library;
    decltype(&XOpenDisplay) open_display;
    decltype(&XCloseDisplay) close_display;
    decltype(&XQueryKeymap) query_keymap;
    decltype(&XKeysymToKeycode) keysym_to_keycode;
    decltype(&XGetInputFocus) get_input_focus;
    decltype(&XGetClassHint) get_class_hint;
    decltype(&XQueryTree) query_tree;
    decltype(&XFree) free;

    XFunctions() {
        library = platform::RuntimeLibrary::open({"libX11.so.6", "libX11.so"},
                                                 platform::RuntimeLibrary::Residency::UntilExit);
        library->resolve("XOpenDisplay", open_display);
        library->resolve("XCloseDisplay", close_display);
        library->resolve("XQueryKeymap", query_keymap);
        library->resolve("XKeysymToKeycode", keysym_to_keycode);
        library->resolve("XGetInputFocus", get_input_focus);
        library->resolve("XGetClassHint", get_class_hint);
        library->resolve("XQueryTree", query_tree);
        library->resolve("XFree", free);
    }
};

// Null when libX11 cannot be loaded; a failed load is not tried again.
const XFunctions *x_functions() {
    static const std::unique_ptr<XFunctions> functions = []() -> std::unique_ptr<XFunctions> {
        try {
            return std::make_unique<XFunctions>();
        } catch (const std::exception &) {
            return nullptr;
        }
    }();
    return functions.get();
}

struct Connection {
    const XFunctions *x = x_functions();
    Display *display = x != nullptr ? x->open_display(nullptr) : nullptr;

    Connection() = default;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    ~Connection() {
        if (display != nullptr) {
            x->close_display(display);
        }
    }
};

constexpr std::array<KeySym, 11> MODIFIER_KEYSYMS = {
    XK_Shift_L, XK_Shift_R, XK_Control_L, XK_Control_R, XK_Alt_L,           XK_Alt_R,
    XK_Meta_L,  XK_Meta_R,  XK_Super_L,   XK_Super_R,   XK_ISO_Level3_Shift};

QString class_of(const Connection &connection, Window window) {
    XClassHint hint{nullptr, nullptr};
    if (connection.x->get_class_hint(connection.display, window, &hint) == 0) {
        return {};
    }
    QString name = QString::fromLocal8Bit(hint.res_class != nullptr && *hint.res_class != '\0'
                                              ? hint.res_class
                                              : hint.res_name);
    if (hint.res_name != nullptr) {
        connection.x->free(hint.res_name);
    }
    if (hint.res_class != nullptr) {
        connection.x->free(hint.res_class);
    }
    return name.toLower();
}

}  // namespace

std::optional<bool> modifier_held() {
    const Connection connection;
    if (connection.display == nullptr) {
        return std::nullopt;
    }
    char keys[32] = {};
    connection.x->query_keymap(connection.display, keys);
    for (const KeySym keysym : MODIFIER_KEYSYMS) {
        const KeyCode code = connection.x->keysym_to_keycode(connection.display, keysym);
        if (code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0) {
            return true;
        }
    }
    return false;
}

QString focused_window_class() {
    const Connection connection;
    if (connection.display == nullptr) {
        return {};
    }
    Window window = 0;
    int revert_to = 0;
    connection.x->get_input_focus(connection.display, &window, &revert_to);
    // The focus may sit on a child of the application's top-level window, which carries the
    // class; the walk ends at the root.
    while (window > PointerRoot) {
        if (const QString found = class_of(connection, window); !found.isEmpty()) {
            return found;
        }
        Window root = 0;
        Window parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (connection.x->query_tree(connection.display, window, &root, &parent, &children,
                                     &count) == 0) {
            return {};
        }
        if (children != nullptr) {
            connection.x->free(children);
        }
        if (parent == root) {
            return {};
        }
        window = parent;
    }
    return {};
}

}  // namespace dikto::x11
