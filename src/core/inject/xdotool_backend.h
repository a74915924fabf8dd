#pragma once

#include "core/inject/command_rung.h"

namespace dikto {

// Types through XTEST on X11; offered only outside Wayland sessions, where it would report
// success without reaching native windows.
class XdotoolBackend : public CommandRung {
public:
    explicit XdotoolBackend(std::shared_ptr<CommandRunner> runner = default_command_runner())
        : CommandRung(std::move(runner)) {}

    QString id() const override { return QStringLiteral("xdotool"); }
    QString name() const override { return QStringLiteral("xdotool"); }
    BackendStatus probe() override;
    bool inject(const QString &text) override;
};

}  // namespace dikto
