#pragma once

#include "core/inject/linux/command_rung.h"

namespace dikto {

// Presses Ctrl+V through the ydotool daemon after putting the text on the clipboard: it works on
// Wayland desktops in general, and pasting keeps non-ASCII text intact.
class YdotoolBackend : public CommandRung {
public:
    explicit YdotoolBackend(std::shared_ptr<CommandRunner> runner = default_command_runner())
        : CommandRung(std::move(runner)) {}

    QString id() const override { return QStringLiteral("ydotool"); }
    QString name() const override { return QStringLiteral("ydotool"); }
    BackendStatus probe() override;
    bool inject(const QString &text) override;
    bool sends_key_events() const override { return true; }

    // $YDOTOOL_SOCKET when set and not empty, else /run/user/<uid>/.ydotool_socket.
    static QString socket_path();
};

}  // namespace dikto
