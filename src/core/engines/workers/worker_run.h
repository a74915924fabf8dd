// SPDX-License-Identifier: MIT
#pragma once

#include "core/engines/workers/worker_child.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>

namespace dikto::engines {

// How a one-shot worker run ended.
enum class WorkerEnd {
    exited,        // on its own; see the exit code
    not_started,   // missing or refused to start
    crashed,       // killed by a signal it did not get from us
    stopped,       // killed on request
    timed_out,     // killed at the time limit
    output_limit,  // killed because its standard output grew past the limit
    error_flood,   // killed because it wrote more error output than WorkerChild allows
};

struct WorkerLimits {
    std::chrono::milliseconds time_limit;
    qsizetype output_limit;  // bytes of standard output; standard error keeps only this much tail

    bool operator==(const WorkerLimits &) const = default;
};

struct WorkerRun {
    WorkerEnd end = WorkerEnd::not_started;
    int exit_code = -1;  // when it exited on its own
    QByteArray standard_output;
    QByteArray standard_error;
    QString start_error;  // why it did not start

    bool operator==(const WorkerRun &) const = default;
};

// Runs the program with its standard input closed until it exits, and kills it with everything it
// started at the time limit, when it prints too much, or when `stop` is requested. Blocks the
// calling thread; the worker dies with the application.
WorkerRun run_worker(const QString &program, const QStringList &arguments,
                     const WorkerLimits &limits, const WorkerStop &stop);

// Keeps the last `limit` bytes.
void keep_tail(QByteArray &bytes, qsizetype limit);

}  // namespace dikto::engines
