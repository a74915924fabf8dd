// SPDX-License-Identifier: MIT
#pragma once

#include "core/engines/workers/worker_child.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace dikto::engines {

// Why a kept worker could not give the next line.
class WorkerBroke : public std::runtime_error {
public:
    enum class Kind {
        ended,      // exited or crashed; `said` is the tail of what it wrote to standard error
        timed_out,  // silent past the limit, and killed
        stopped,    // killed on request
        invalid,    // wrote a line that is not a JSON object, or an endless one; `said` is it
        flooded,    // wrote error output without end; `said` is the tail of it
    };
    WorkerBroke(Kind kind, QString said)
        : std::runtime_error("worker broke"), kind(kind), said(std::move(said)) {}
    const Kind kind;
    const QString said;
};

// A worker that stays loaded between requests: requests go in as JSON lines on its standard
// input, answers come back as JSON lines on its standard output, each parsed as data and never
// run. After a WorkerBroke it is dead and must be replaced.
class KeptWorker {
public:
    // Throws std::runtime_error when the program cannot be started.
    KeptWorker(const QString &program, const QStringList &arguments, qsizetype line_limit);

    // False when the worker no longer reads its input.
    bool send(const QJsonObject &request);
    // The next line as a JSON object. Throws WorkerBroke.
    QJsonObject next(std::chrono::milliseconds silence_limit, const WorkerStop &stop);

    qint64 pid() const { return child_->pid(); }

private:
    [[noreturn]] void broke(WorkerBroke::Kind kind, const QString &said);

    std::unique_ptr<WorkerChild> child_;
    const qsizetype line_limit_;
};

}  // namespace dikto::engines
