// SPDX-License-Identifier: MIT
#include "core/inject/linux/remote_desktop_backend.h"

#include <QThread>

#include "core/inject/clipboard/clipboard.h"
#include "core/inject/linux/remote_desktop_session.h"
#include "core/platform/session_type.h"

namespace dikto {
namespace {

constexpr int KEYSYM_RETURN = 0xff0d;
constexpr int KEYSYM_TAB = 0xff09;

int keysym(KeyCap cap) {
    switch (cap) {
        case KeyCap::Ctrl:
            return 0xffe3;  // Control_L
        case KeyCap::Shift:
            return 0xffe1;  // Shift_L
        case KeyCap::Insert:
            return 0xff63;
        case KeyCap::V:
            break;
    }
    return 0x76;  // v
}

// Each look at the offered selection starts wl-paste, so it is taken at a calm pace.
constexpr unsigned long WL_PASTE_POLL_MS = 100;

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
    if (!is_wayland_session()) {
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
    if (is_wayland_session() && is_on_path(QStringLiteral("wl-copy"))) {
        return paste_through_wl_copy(QString(text).remove(QChar(0)));
    }
    ClipboardLoan clipboard;
    if (!clipboard.lend(text) || !press_paste_keys()) {
        return false;
    }
    clipboard.give_back();
    return true;
}

// wl-copy returns once the selection is set and serves it from the background. With an earlier
// text to give back it serves one paste only: once the selection is gone, the target has fetched
// the text and the earlier one goes back. A target that fetches nothing within the wait keeps
// the text on offer, since a late paste must still get it.
bool RemoteDesktopBackend::paste_through_wl_copy(const QString &text) {
    const std::optional<QByteArray> earlier =
        runner_->output_of(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")},
                           COMMAND_TIMEOUT);
    const bool give_back = earlier && !earlier->isEmpty() && *earlier != text.toUtf8();
    QStringList arguments;
    if (give_back) {
        arguments << QStringLiteral("--paste-once");
    }
    arguments << QStringLiteral("--") << text;
    if (runner_->run(QStringLiteral("wl-copy"), arguments, COMMAND_TIMEOUT) !=
            CommandOutcome::succeeded ||
        !press_paste_keys()) {
        return false;
    }
    if (!give_back) {
        return true;
    }
    // Listing the offered types fetches nothing, so it does not use up the one paste.
    const auto still_offered = [this] {
        const auto types = runner_->output_of(QStringLiteral("wl-paste"),
                                              {QStringLiteral("--list-types")}, COMMAND_TIMEOUT);
        return types && !types->trimmed().isEmpty();
    };
    const double deadline = monotonic_seconds() + PASTE_FETCH_WAIT_S;
    while (still_offered()) {
        if (monotonic_seconds() >= deadline) {
            return true;
        }
        QThread::msleep(WL_PASTE_POLL_MS);
    }
    runner_->run(QStringLiteral("wl-copy"), {QStringLiteral("--"), QString::fromUtf8(*earlier)},
                 COMMAND_TIMEOUT);
    return true;
}

bool RemoteDesktopBackend::press_paste_keys() {
    const PasteKeystroke keystroke = paste_keystroke(paste_key.key);
    bool pasted = true;
    for (const KeyCap modifier : keystroke.modifiers) {
        pasted = pasted && session_->press_keysym(keysym(modifier), true);
    }
    pasted = pasted && tap(keysym(keystroke.key));
    // No modifier this rung pressed may stay held in the desktop, whatever happened to the key.
    bool released = true;
    for (auto modifier = keystroke.modifiers.rbegin(); modifier != keystroke.modifiers.rend();
         ++modifier) {
        released = session_->press_keysym(keysym(*modifier), false) && released;
    }
    return pasted && released;
}

bool RemoteDesktopBackend::tap(int keysym) {
    return session_->press_keysym(keysym, true) && session_->press_keysym(keysym, false);
}

}  // namespace dikto
