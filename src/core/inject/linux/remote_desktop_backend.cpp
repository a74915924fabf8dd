// SPDX-License-Identifier: MIT
#include "core/inject/linux/remote_desktop_backend.h"

#include "core/inject/clipboard/clipboard.h"
#include "core/inject/linux/remote_desktop_session.h"
#include "core/platform/session_type.h"

namespace dikto {
namespace {

constexpr int KEYSYM_RETURN = 0xff0d;
constexpr int KEYSYM_TAB = 0xff09;
constexpr int KEYSYM_CONTROL_L = 0xffe3;
constexpr int KEYSYM_V = 0x76;

bool wayland_session() {
    return session_type() == QLatin1String("wayland") ||
           (session_type().isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
}

}  // namespace

RemoteDesktopBackend::RemoteDesktopBackend(const QDBusConnection &bus,
                                           std::shared_ptr<CommandRunner> runner)
    : session_(std::make_unique<RemoteDesktopSession>(bus)), runner_(std::move(runner)) {}

RemoteDesktopBackend::~RemoteDesktopBackend() = default;

std::optional<std::vector<int>> RemoteDesktopBackend::typing_keysyms(const QString &text) {
    std::vector<int> keysyms;
    keysyms.reserve(text.size());
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        if (unit == u'\n') {
            keysyms.push_back(KEYSYM_RETURN);
        } else if (unit == u'\t') {
            keysyms.push_back(KEYSYM_TAB);
        } else if (unit >= 0x20 && unit <= 0x7e) {
            keysyms.push_back(unit);  // printable ASCII keysyms equal their code points
        } else {
            return std::nullopt;
        }
    }
    return keysyms;
}

BackendStatus RemoteDesktopBackend::probe() {
    if (session_type() == QLatin1String("x11")) {
        return BackendStatus::unavailable(QStringLiteral(
            QT_TRANSLATE_NOOP("BackendStatus", "X11 session (xdotool types there)")));
    }
    if (!wayland_session()) {
        return BackendStatus::unavailable(
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "not a Wayland session")));
    }
    if (session_->is_open()) {
        return BackendStatus::ready(
            QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "keyboard session open")));
    }
    session_->forget_closing();  // a new probe may ask the desktop again
    const auto version = session_->portal_version();
    if (!version) {
        return BackendStatus::unavailable(
            QStringLiteral(QT_TRANSLATE_NOOP(
                "BackendStatus", "the desktop portal offers no RemoteDesktop interface")),
            QStringLiteral("KDE Plasma and GNOME offer it; on wlroots desktops use ydotool or "
                           "the clipboard."));
    }
    return BackendStatus::ready(
        QStringLiteral("RemoteDesktop portal v%1; the desktop may ask once").arg(*version));
}

bool RemoteDesktopBackend::inject(const QString &text) {
    stopped_partway_ = false;
    if (text.isEmpty()) {
        return true;
    }
    if (!ensure_session()) {
        return false;
    }
    if (const auto keysyms = typing_keysyms(text)) {
        return type(*keysyms);
    }
    return paste(text);
}

bool RemoteDesktopBackend::ensure_session() {
    if (session_->is_open()) {
        return true;
    }
    if (session_->closed_by_desktop()) {
        status = BackendStatus::unavailable(
            QStringLiteral(
                QT_TRANSLATE_NOOP("BackendStatus", "the desktop closed the keyboard session")),
            PORTAL_CONSENT_HINT);
        return false;
    }
    if (const auto trouble = session_->open()) {
        status = BackendStatus::unavailable(*trouble, PORTAL_CONSENT_HINT);
        return false;
    }
    return true;
}

bool RemoteDesktopBackend::type(const std::vector<int> &keysyms) {
    for (size_t index = 0; index < keysyms.size(); ++index) {
        if (!tap(keysyms[index])) {
            stopped_partway_ = index > 0;
            return false;
        }
    }
    return true;
}

bool RemoteDesktopBackend::paste(const QString &text) {
    if (wayland_session() && is_on_path(QStringLiteral("wl-copy"))) {
        // wl-copy returns once the selection is set; it serves it from the background.
        return runner_->run(QStringLiteral("wl-copy"),
                            {QStringLiteral("--"), QString(text).remove(QChar(0))},
                            COMMAND_TIMEOUT) == CommandOutcome::succeeded &&
               press_ctrl_v();
    }
    ClipboardLoan clipboard;
    if (!clipboard.lend(text) || !press_ctrl_v()) {
        return false;
    }
    clipboard.give_back();
    return true;
}

bool RemoteDesktopBackend::press_ctrl_v() {
    const bool pasted = session_->press_keysym(KEYSYM_CONTROL_L, true) && tap(KEYSYM_V);
    // Control must not stay held in the desktop, whatever happened to V.
    const bool released = session_->press_keysym(KEYSYM_CONTROL_L, false);
    return pasted && released;
}

bool RemoteDesktopBackend::tap(int keysym) {
    return session_->press_keysym(keysym, true) && session_->press_keysym(keysym, false);
}

}  // namespace dikto
