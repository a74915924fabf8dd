// SPDX-License-Identifier: MIT
#include "core/engines/workers/kept_worker.h"

#include "core/engines/workers/worker_reply.h"
#include "core/engines/workers/worker_run.h"

#include <QJsonDocument>

namespace dikto::engines {

KeptWorker::KeptWorker(const QString &program, const QStringList &arguments, qsizetype line_limit)
    : child_(WorkerChild::start(program, arguments, WorkerChild::Lifetime::independent)),
      line_limit_(line_limit) {}

bool KeptWorker::send(const QJsonObject &request) {
    return child_->write_input(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
}

void KeptWorker::broke(WorkerBroke::Kind kind, const QString &said) {
    child_->kill();
    throw WorkerBroke(kind, said);
}

QJsonObject KeptWorker::next(std::chrono::milliseconds silence_limit, const WorkerStop &stop) {
    auto deadline = std::chrono::steady_clock::now() + silence_limit;
    for (;;) {
        QByteArray &output = child_->standard_output;
        const qsizetype end = output.indexOf('\n');
        if (end >= 0) {
            const QByteArray line = output.left(end).trimmed();
            output.remove(0, end + 1);
            if (line.isEmpty()) {
                continue;
            }
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(line, &error);
            if (error.error != QJsonParseError::NoError || !document.isObject()) {
                broke(WorkerBroke::Kind::invalid, trimmed_tail(QString::fromUtf8(line)));
            }
            return document.object();
        }
        if (output.size() > line_limit_) {
            broke(WorkerBroke::Kind::invalid, trimmed_tail(QString::fromUtf8(output)));
        }
        const qsizetype before = output.size();
        const ChildState state = child_->pump(deadline, stop);
        keep_tail(child_->standard_error, line_limit_);
        if (child_->floods_errors()) {
            broke(WorkerBroke::Kind::flooded, QString::fromUtf8(child_->standard_error));
        }
        if (output.size() > before) {
            deadline = std::chrono::steady_clock::now() + silence_limit;
            continue;
        }
        if (state != ChildState::running) {
            broke(WorkerBroke::Kind::ended,
                  trimmed_tail(QString::fromUtf8(child_->standard_error)));
        }
        if (stop.requested()) {
            broke(WorkerBroke::Kind::stopped, {});
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            broke(WorkerBroke::Kind::timed_out, {});
        }
    }
}

}  // namespace dikto::engines
