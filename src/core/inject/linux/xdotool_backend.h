#pragma once

#include "core/inject/linux/typing_rung.h"

namespace dikto {

// Types through XTEST on X11; offered only outside Wayland sessions, where it would report
// success without reaching native windows.
class XdotoolBackend : public TypingRung {
public:
    // xdotool's own default pause between keys; shorter ones lose characters beyond the keymap.
    static constexpr std::chrono::milliseconds TIME_PER_CHARACTER{12};

    explicit XdotoolBackend(std::shared_ptr<CommandRunner> runner = default_command_runner(),
                            std::chrono::milliseconds typing_budget = TYPING_BUDGET)
        : TypingRung(std::move(runner), typing_budget) {}

    QString id() const override { return QStringLiteral("xdotool"); }
    QString name() const override { return QStringLiteral("xdotool"); }
    BackendStatus probe() override;

protected:
    std::chrono::milliseconds time_per_character() const override { return TIME_PER_CHARACTER; }
    Command typing_command(const QString &text) const override;
    std::optional<Command> paste_command(PasteKey key) const override;
};

}  // namespace dikto
