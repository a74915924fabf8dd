#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace dikto {

// Runs an external program from an argument vector, never through a shell.
class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    // True only when the program exited with status 0 within the time limit.
    virtual bool run(const QString &program, const QStringList &arguments) = 0;
};

// Runs the program as a child process; its output is discarded, and it is killed when it runs
// past the time limit. Blocks the calling thread until then.
class ProcessCommandRunner : public CommandRunner {
public:
    static constexpr std::chrono::milliseconds COMMAND_TIMEOUT{10'000};

    explicit ProcessCommandRunner(std::chrono::milliseconds timeout = COMMAND_TIMEOUT)
        : timeout_(timeout) {}
    bool run(const QString &program, const QStringList &arguments) override;

private:
    const std::chrono::milliseconds timeout_;
};

std::shared_ptr<CommandRunner> default_command_runner();

// True when an executable of that name is on the search path.
bool is_on_path(const QString &program);

}  // namespace dikto
