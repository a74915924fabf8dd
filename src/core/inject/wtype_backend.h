#pragma once

#include "core/inject/command_rung.h"

namespace dikto {

// Types through the virtual-keyboard protocol, which only wlroots compositors offer.
class WtypeBackend : public CommandRung {
public:
    explicit WtypeBackend(std::shared_ptr<CommandRunner> runner = default_command_runner())
        : CommandRung(std::move(runner)) {}

    QString id() const override { return QStringLiteral("wtype"); }
    QString name() const override { return QStringLiteral("wtype"); }
    BackendStatus probe() override;
    bool inject(const QString &text) override;
};

}  // namespace dikto
