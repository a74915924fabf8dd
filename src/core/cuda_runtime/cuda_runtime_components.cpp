// SPDX-License-Identifier: MIT
#include "core/cuda_runtime/cuda_runtime_components.h"

#include "core/engines/workers/python_worker.h"
#include "core/engines/workers/worker_programs.h"
#include "core/engines/workers/worker_reply.h"
#include "core/engines/workers/worker_run.h"
#include "core/paths/share_dir.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace dikto {
namespace {

// The probe prints one short line; anything longer is not its answer.
constexpr qsizetype PROBE_OUTPUT_LIMIT = 64 * 1024;

bool has_python_package(const QString &runtime_dir, const QString &package) {
    const QDir lib(runtime_dir + QStringLiteral("/lib"));
    for (const QString &python : lib.entryList({QStringLiteral("python3*")}, QDir::Dirs)) {
        if (QFileInfo::exists(lib.filePath(python) + QStringLiteral("/site-packages/") + package +
                              QStringLiteral("/__init__.py"))) {
            return true;
        }
    }
    return false;
}

Ctranslate2CudaReport failed_report(const QString &detail) {
    Ctranslate2CudaReport report;
    report.detail = detail;
    return report;
}

QString run_failure(const engines::WorkerRun &run) {
    switch (run.end) {
        case engines::WorkerEnd::not_started:
            return run.start_error;
        case engines::WorkerEnd::timed_out:
            return QStringLiteral("timed out");
        case engines::WorkerEnd::stopped:
            return QStringLiteral("stopped");
        case engines::WorkerEnd::output_limit:
            return QStringLiteral("too much output");
        case engines::WorkerEnd::error_flood:
            return QStringLiteral("error messages without end");
        case engines::WorkerEnd::crashed:
            return QStringLiteral("the interpreter crashed");
        case engines::WorkerEnd::exited:
            break;
    }
    const QString said = engines::trimmed_tail(QString::fromUtf8(run.standard_error), 300);
    return said.isEmpty() ? QStringLiteral("exit status %1").arg(run.exit_code) : said;
}

}  // namespace

FasterWhisperRuntime faster_whisper_runtime_in(const QString &runtime_dir) {
    return {
        .interpreter = runtime_dir + QStringLiteral("/bin/python"),
        .faster_whisper_installed =
            has_python_package(runtime_dir, QStringLiteral("faster_whisper")),
        .ctranslate2_installed = has_python_package(runtime_dir, QStringLiteral("ctranslate2")),
    };
}

FasterWhisperRuntime installed_faster_whisper_runtime() {
    const std::vector<std::string> candidates =
        paths::private_library_candidates(FASTER_WHISPER_RUNTIME.toStdString());
    for (const std::string &candidate : candidates) {
        if (QFileInfo(QString::fromStdString(candidate)).isDir()) {
            return faster_whisper_runtime_in(QString::fromStdString(candidate));
        }
    }
    return faster_whisper_runtime_in(QString::fromStdString(candidates.front()));
}

QString faster_whisper_runtime_target() {
    const std::vector<std::string> candidates =
        paths::private_library_candidates(FASTER_WHISPER_RUNTIME.toStdString());
    for (const std::string &candidate : candidates) {
        if (QFileInfo(QString::fromStdString(candidate)).isDir()) {
            return QDir::cleanPath(QString::fromStdString(candidate));
        }
    }
    return QDir::cleanPath(QString::fromStdString(candidates.back()));
}

std::optional<QString> installed_component(const QString &file_name) {
    for (const std::string &candidate :
         paths::private_library_candidates(file_name.toStdString())) {
        if (QFileInfo::exists(QString::fromStdString(candidate))) {
            return QString::fromStdString(candidate);
        }
    }
    return std::nullopt;
}

Ctranslate2CudaReport ask_ctranslate2_about_cuda(const QString &interpreter,
                                                 std::chrono::milliseconds time_limit) {
    const engines::WorkerStop never;
    const engines::WorkerRun run = engines::run_worker(
        interpreter, engines::isolated_python(engines::CTRANSLATE2_PROBE_PROGRAM),
        {time_limit, PROBE_OUTPUT_LIMIT}, never);
    const QString last_line =
        QString::fromUtf8(run.standard_output).trimmed().section(QLatin1Char('\n'), -1);
    const QJsonObject answer = QJsonDocument::fromJson(last_line.toUtf8()).object();
    if (run.end != engines::WorkerEnd::exited || run.exit_code != 0 || answer.isEmpty()) {
        return failed_report(QStringLiteral("CTranslate2 import failed: ") + run_failure(run));
    }
    if (answer.contains(QStringLiteral("import_error"))) {
        return failed_report(QStringLiteral("CTranslate2 import failed: ") +
                             answer.value(QStringLiteral("import_error")).toString());
    }
    const QJsonValue count = answer.value(QStringLiteral("device_count"));
    if (answer.contains(QStringLiteral("probe_error")) || !count.isDouble()) {
        return failed_report(QStringLiteral("CTranslate2 CUDA probe failed: ") +
                             answer.value(QStringLiteral("probe_error")).toString());
    }
    Ctranslate2CudaReport report;
    report.device_count = count.toInt();
    for (const QJsonValue &type : answer.value(QStringLiteral("compute_types")).toArray()) {
        if (type.isString()) {
            report.compute_types << type.toString();
        }
    }
    report.compute_types.sort();
    return report;
}

}  // namespace dikto
