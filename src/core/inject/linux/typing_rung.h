#pragma once

#include <QStringList>

#include <chrono>
#include <optional>

#include "core/inject/linux/command_rung.h"

namespace dikto {

// Typing longer than this would hold up the desktop; such text is pasted instead.
inline constexpr std::chrono::milliseconds TYPING_BUDGET{20'000};

// A rung that types the text key by key through an external tool, and, where it can, pastes it
// (clipboard plus the tool's Ctrl+V) when typing it would take longer than the budget.
//
// Every run is given time in proportion to its work, so a long text is never cut off because a
// fixed limit ran out. A run killed at its limit may already have typed part of the text; the
// rung then reports stopped_partway(), and the ladder must not hand the text to another rung,
// which would deliver all of it a second time.
class TypingRung : public CommandRung {
public:
    bool inject(const QString &text) override;
    bool stopped_partway() const override { return stopped_partway_; }
    bool sends_key_events() const override { return true; }

protected:
    struct Command {
        QString program;
        QStringList arguments;
    };

    TypingRung(std::shared_ptr<CommandRunner> runner, std::chrono::milliseconds typing_budget)
        : CommandRung(std::move(runner)), typing_budget_(typing_budget) {}

    // How long the tool takes per character at the pace it is run with.
    virtual std::chrono::milliseconds time_per_character() const = 0;
    virtual Command typing_command(const QString &text) const = 0;
    // The keystroke that pastes with the keys; none where the rung cannot paste, so it types
    // texts of every length.
    virtual std::optional<Command> paste_command(PasteKey key) const = 0;

private:
    bool type(const QString &text);
    bool paste(const QString &text, const Command &keystroke);
    // Records whether the run may have left part of its work done, and whether it succeeded.
    bool finish(CommandOutcome outcome);

    const std::chrono::milliseconds typing_budget_;
    bool stopped_partway_ = false;
};

}  // namespace dikto
