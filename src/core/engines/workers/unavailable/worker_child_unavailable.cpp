// SPDX-License-Identifier: MIT
// Where worker processes are not supported yet: starting one fails with a reason the models page
// shows, and nothing else is ever reached.
#include "core/engines/workers/worker_child.h"

#include <QCoreApplication>

#include <stdexcept>

namespace dikto::engines {

std::unique_ptr<WorkerChild> WorkerChild::start(const QString &, const QStringList &, Lifetime) {
    throw std::runtime_error(
        QCoreApplication::translate("WorkerChild",
                                    "The optional engines run only on Linux for now; choose a "
                                    "whisper.cpp model or a cloud service instead.")
            .toStdString());
}

WorkerChild::~WorkerChild() = default;

bool WorkerChild::write_input(const QByteArray &) {
    return false;
}

void WorkerChild::close_input() {}

ChildState WorkerChild::pump(std::chrono::steady_clock::time_point, const WorkerStop &) {
    return state_;
}

void WorkerChild::kill() {}

}  // namespace dikto::engines
