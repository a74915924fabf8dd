#pragma once

#include "core/inject/linux/typing_rung.h"

namespace dikto {

// Types through the virtual-keyboard protocol, which only wlroots compositors offer. It types
// texts of every length: it cannot paste (see paste_command).
class WtypeBackend : public TypingRung {
public:
    // wtype sends keys without a pause; this is the pace a busy compositor and client keep up.
    static constexpr std::chrono::milliseconds TIME_PER_CHARACTER{5};

    explicit WtypeBackend(std::shared_ptr<CommandRunner> runner = default_command_runner(),
                          std::chrono::milliseconds typing_budget = TYPING_BUDGET)
        : TypingRung(std::move(runner), typing_budget) {}

    QString id() const override { return QStringLiteral("wtype"); }
    QString name() const override { return QStringLiteral("wtype"); }
    BackendStatus probe() override;

protected:
    std::chrono::milliseconds time_per_character() const override { return TIME_PER_CHARACTER; }
    Command typing_command(const QString &text) const override;
    std::optional<Command> paste_command(PasteKey key) const override;
};

}  // namespace dikto
