// SPDX-License-Identifier: MIT
#include "core/engines/workers/worker_reply.h"

#include <QCoreApplication>

#include "core/engines/engine_errors.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>

#include <stdexcept>

namespace dikto::engines {
namespace {

QString either(const QString &first, const QString &second) {
    return first.isEmpty() ? second : first;
}

[[noreturn]] void throw_failed(const QString &engine_name, const QString &output,
                               const QString &error) {
    const QString hint = either(trimmed_tail(error), trimmed_tail(output));
    throw EngineUnavailable(
        QCoreApplication::translate("ExternalNvidiaEngine", "%1 failed").arg(engine_name),
        either(hint, QCoreApplication::translate("ExternalNvidiaEngine",
                                                 "Check the NVIDIA runtime setup.")));
}

[[noreturn]] void throw_invalid(const QString &engine_name, const QString &output,
                                const QString &error) {
    throw EngineUnavailable(
        QCoreApplication::translate("ExternalNvidiaEngine", "%1 returned invalid output")
            .arg(engine_name),
        either(trimmed_tail(output), trimmed_tail(error)));
}

}  // namespace

QString flood_message(const QString &engine_name) {
    return QCoreApplication::translate("ExternalNvidiaEngine",
                                       "%1 wrote error messages without end and was stopped")
        .arg(engine_name);
}

QString flood_hint(const QString &error_output) {
    // The worker was stopped mid-line: the last whole line is the message.
    const QString whole_lines = error_output.left(error_output.lastIndexOf(QLatin1Char('\n')));
    const QString last = trimmed_tail(whole_lines.section(QLatin1Char('\n'), -1));
    return QCoreApplication::translate("ExternalNvidiaEngine",
                                       "Its last message was: %1\nCheck the runtime's set-up on "
                                       "the Models page.")
        .arg(last);
}

QString trimmed_tail(const QString &text, qsizetype count) {
    return text.trimmed().right(count).trimmed();
}

QString reply_text(const QString &engine_name, const WorkerRun &run) {
    const QString output = QString::fromUtf8(run.standard_output);
    const QString error = QString::fromUtf8(run.standard_error);
    switch (run.end) {
        case WorkerEnd::not_started:
            throw EngineUnavailable(
                QCoreApplication::translate("ExternalNvidiaEngine", "%1 failed").arg(engine_name),
                either(run.start_error,
                       QCoreApplication::translate("ExternalNvidiaEngine",
                                                   "Check the NVIDIA runtime setup.")));
        case WorkerEnd::timed_out:
            throw std::runtime_error(
                QCoreApplication::translate("ExternalNvidiaEngine", "%1 timed out")
                    .arg(engine_name)
                    .toStdString());
        case WorkerEnd::stopped:
            throw std::runtime_error(
                QCoreApplication::translate("ExternalNvidiaEngine", "%1 was stopped")
                    .arg(engine_name)
                    .toStdString());
        case WorkerEnd::output_limit:
            throw_invalid(engine_name, output, error);
        case WorkerEnd::error_flood:
            throw EngineUnavailable(flood_message(engine_name), flood_hint(error));
        case WorkerEnd::crashed:
            throw_failed(engine_name, output, error);
        case WorkerEnd::exited:
            break;
    }
    if (run.exit_code != 0) {
        throw_failed(engine_name, output, error);
    }
    const QString trimmed = output.trimmed();
    const QString last_line = trimmed.section(QLatin1Char('\n'), -1).trimmed();
    QJsonParseError parse_error;
    const QJsonDocument document = QJsonDocument::fromJson(last_line.toUtf8(), &parse_error);
    if (last_line.isEmpty() || parse_error.error != QJsonParseError::NoError ||
        !document.isObject()) {
        throw_invalid(engine_name, output, error);
    }
    return document.object().value(QStringLiteral("text")).toVariant().toString().trimmed();
}

}  // namespace dikto::engines
