#include "core/inject/linux/typing_rung.h"

#include "core/inject/clipboard/clipboard.h"

namespace dikto {

bool TypingRung::inject(const QString &text) {
    stopped_partway_ = false;
    const QString argument = as_argument(text);
    if (time_per_character() * argument.size() > typing_budget_) {
        if (const auto keystroke = paste_command(paste_key.key)) {
            return paste(argument, *keystroke);
        }
    }
    return type(argument);
}

bool TypingRung::type(const QString &text) {
    // Twice the expected time on top of the usual limit: a busy desktop slows typing down, and
    // cutting it off would leave half the text behind.
    const auto time_limit = COMMAND_TIMEOUT + 2 * time_per_character() * text.size();
    const Command command = typing_command(text);
    return finish(runner_->run(command.program, command.arguments, time_limit));
}

bool TypingRung::paste(const QString &text, const Command &keystroke) {
    ClipboardLoan clipboard;
    if (!clipboard.lend(text)) {
        return false;
    }
    const bool pasted =
        finish(runner_->run(keystroke.program, keystroke.arguments, COMMAND_TIMEOUT));
    if (pasted) {
        clipboard.give_back();
    }
    return pasted;
}

bool TypingRung::finish(CommandOutcome outcome) {
    stopped_partway_ = outcome == CommandOutcome::timed_out;
    return outcome == CommandOutcome::succeeded;
}

}  // namespace dikto
