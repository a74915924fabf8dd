#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace dikto {

// The longest run of one external command, unless the caller knows it needs longer.
inline constexpr std::chrono::milliseconds COMMAND_TIMEOUT{10'000};

enum class CommandOutcome {
    succeeded,  // exited with status 0 within the time limit
    failed,     // missing, did not start, crashed or exited with another status
    timed_out,  // still running at the time limit and killed: it may have done part of its work
};

// Runs an external program from an argument vector, never through a shell.
class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    virtual CommandOutcome run(const QString &program, const QStringList &arguments,
                               std::chrono::milliseconds time_limit) = 0;
    // Runs the program the same way and returns its standard output; none unless it succeeded.
    virtual std::optional<QByteArray> output_of(const QString &program,
                                                const QStringList &arguments,
                                                std::chrono::milliseconds time_limit) = 0;
};

// Runs the program as a child process; its output is discarded unless asked for, and it is
// killed when it runs past the time limit. Blocks the calling thread until then.
class ProcessCommandRunner : public CommandRunner {
public:
    CommandOutcome run(const QString &program, const QStringList &arguments,
                       std::chrono::milliseconds time_limit) override;
    std::optional<QByteArray> output_of(const QString &program, const QStringList &arguments,
                                        std::chrono::milliseconds time_limit) override;

private:
    CommandOutcome run_process(const QString &program, const QStringList &arguments,
                               std::chrono::milliseconds time_limit, QByteArray *output);
};

std::shared_ptr<CommandRunner> default_command_runner();

// True when an executable of that name is on the search path.
bool is_on_path(const QString &program);

}  // namespace dikto
