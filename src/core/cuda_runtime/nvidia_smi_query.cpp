// SPDX-License-Identifier: MIT
#include "core/cuda_runtime/nvidia_smi_query.h"

#include "core/platform/captured_command.h"
#include "core/platform/command_runner.h"

namespace dikto {

namespace {

NvidiaSmiReport unanswered(bool found, const QString &detail) {
    NvidiaSmiReport report;
    report.found = found;
    report.detail = detail;
    return report;
}

}  // namespace

NvidiaSmiReport parse_nvidia_smi_listing(const QString &output) {
    NvidiaSmiReport report;
    report.found = true;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        const QString name = line.left(comma).trimmed();
        if (!name.isEmpty()) {
            report.gpu_names.append(name);
        }
        const QString version = comma < 0 ? QString() : line.mid(comma + 1).trimmed();
        if (!version.isEmpty() && !report.driver_version) {
            report.driver_version = version;
        }
    }
    return report;
}

NvidiaSmiReport query_nvidia_smi(std::chrono::milliseconds time_limit) {
    const QString program = QStringLiteral("nvidia-smi");
    if (!is_on_path(program)) {
        return unanswered(false, QStringLiteral(QT_TRANSLATE_NOOP(
                                     "GpuStatus", "nvidia-smi is not installed or not on PATH")));
    }
    const CapturedRun run = run_captured(program,
                                         {QStringLiteral("--query-gpu=name,driver_version"),
                                          QStringLiteral("--format=csv,noheader")},
                                         time_limit);
    if (!run.ran_to_end()) {
        return unanswered(true, QStringLiteral("nvidia-smi could not run: ") + run.error);
    }
    if (run.exit_code != 0) {
        QString detail = run.standard_error.trimmed();
        if (detail.isEmpty()) {
            detail = run.standard_output.trimmed();
        }
        if (detail.isEmpty()) {
            detail = QStringLiteral("nvidia-smi failed");
        }
        return unanswered(true, detail);
    }
    return parse_nvidia_smi_listing(run.standard_output);
}

}  // namespace dikto
