// SPDX-License-Identifier: MIT
#include "core/engines/workers/worker_run.h"

#include <exception>

namespace dikto::engines {

void keep_tail(QByteArray &bytes, qsizetype limit) {
    if (bytes.size() > limit) {
        bytes.remove(0, bytes.size() - limit);
    }
}

WorkerRun run_worker(const QString &program, const QStringList &arguments,
                     const WorkerLimits &limits, const WorkerStop &stop) {
    WorkerRun run;
    std::unique_ptr<WorkerChild> child;
    try {
        child =
            WorkerChild::start(program, arguments, WorkerChild::Lifetime::tied_to_starting_thread);
    } catch (const std::exception &error) {
        run.start_error = QString::fromUtf8(error.what());
        return run;
    }
    child->close_input();
    const auto deadline = std::chrono::steady_clock::now() + limits.time_limit;
    const auto finish = [&](WorkerEnd end) {
        child->kill();
        run.end = end;
    };
    for (;;) {
        const ChildState state = child->pump(deadline, stop);
        keep_tail(child->standard_error, limits.output_limit);
        if (child->standard_output.size() > limits.output_limit) {
            finish(WorkerEnd::output_limit);
            break;
        }
        if (child->floods_errors()) {
            finish(WorkerEnd::error_flood);
            break;
        }
        if (state == ChildState::exited) {
            run.end = WorkerEnd::exited;
            run.exit_code = child->exit_code();
            break;
        }
        if (state == ChildState::crashed) {
            run.end = WorkerEnd::crashed;
            break;
        }
        if (stop.requested()) {
            finish(WorkerEnd::stopped);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            finish(WorkerEnd::timed_out);
            break;
        }
    }
    run.standard_output = std::move(child->standard_output);
    run.standard_error = std::move(child->standard_error);
    return run;
}

}  // namespace dikto::engines
