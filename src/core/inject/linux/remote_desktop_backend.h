// SPDX-License-Identifier: MIT
#pragma once

#include <QDBusConnection>

#include <memory>
#include <optional>
#include <vector>

#include "core/inject/ladder/injector_backend.h"
#include "core/platform/command_runner.h"

namespace dikto {

class RemoteDesktopSession;

inline const QString PORTAL_CONSENT_HINT = QStringLiteral(QT_TRANSLATE_NOOP(
    "BackendStatus",
    "Allow Dikto to control the keyboard when the desktop asks, or use the clipboard"));

// Types through the desktop portal's RemoteDesktop interface, which KDE Plasma and GNOME offer on
// Wayland to ordinary programs: no daemon, no uinput. One keyboard session is started on the
// first delivery (the desktop may ask the user) and kept while the application runs.
//
// The portal turns each keysym into a key of the current keyboard layout and silently drops the
// ones the layout cannot produce, so only printable ASCII, newlines and tabs are typed. A text
// with any other character is pasted whole instead: clipboard, then the paste keys through the
// same session. A Wayland compositor gives the clipboard only to a client with the keyboard
// focus, which dikto lacks while the user dictates elsewhere, so there wl-copy sets it where
// installed; either way the user's earlier clipboard text is given back after the paste.
// GUI thread only.
class RemoteDesktopBackend : public InjectorBackend {
public:
    explicit RemoteDesktopBackend(const QDBusConnection &bus = QDBusConnection::sessionBus(),
                                  std::shared_ptr<CommandRunner> runner = default_command_runner());
    ~RemoteDesktopBackend() override;

    QString id() const override { return QStringLiteral("portal-keyboard"); }
    QString name() const override {
        return QStringLiteral(QT_TRANSLATE_NOOP("BackendStatus", "Desktop portal (RemoteDesktop)"));
    }
    BackendStatus probe() override;
    bool inject(const QString &text) override;
    bool stopped_partway() const override { return stopped_partway_; }
    bool sends_key_events() const override { return true; }

    // The keysyms that type the text, one per character; none when a character has no keysym
    // every layout can produce.
    static std::optional<std::vector<int>> typing_keysyms(const QString &text);

private:
    // Opens the session when there is none; false, with the rung made unavailable, when the
    // desktop refuses or has closed it.
    bool ensure_session();
    bool type(const std::vector<int> &keysyms);
    bool paste(const QString &text);
    bool paste_through_wl_copy(const QString &text);
    // Presses the delivery's paste keys and releases every modifier it pressed.
    bool press_paste_keys();
    bool tap(int keysym);

    const std::unique_ptr<RemoteDesktopSession> session_;
    const std::shared_ptr<CommandRunner> runner_;
    bool stopped_partway_ = false;
};

}  // namespace dikto
