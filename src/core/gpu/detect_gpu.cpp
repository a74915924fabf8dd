// SPDX-License-Identifier: MIT
#include "core/gpu/detect_gpu.h"

#include "core/platform/captured_command.h"
#include "core/platform/command_runner.h"

#include <QCoreApplication>
#include <QStringList>

#include <mutex>
#include <optional>

namespace dikto {
namespace {

const QString VULKAN_BUILD_HINT = QStringLiteral(QT_TRANSLATE_NOOP(
    "GpuStatus",
    "whisper.cpp can use this GPU through Vulkan once it is built from source with "
    "GGML_VULKAN=1: in dikto's source tree run 'cmake -S . -B build -DGGML_VULKAN=1 && cmake "
    "--build build --target dikto_whisper_runtime' and install the new libwhisper.so.1."));

std::optional<QString> nvidia_gpu_name(std::chrono::milliseconds time_limit) {
    const QString program = QStringLiteral("nvidia-smi");
    if (!is_on_path(program)) {
        return std::nullopt;
    }
    const CapturedRun run = run_captured(
        program, {QStringLiteral("--query-gpu=name"), QStringLiteral("--format=csv,noheader")},
        time_limit);
    if (run.outcome != CommandOutcome::succeeded || run.standard_output.trimmed().isEmpty()) {
        return std::nullopt;
    }
    const QString output = run.standard_output.trimmed();
    return output.section(QLatin1Char('\n'), 0, 0).trimmed();
}

bool vulkan_available(std::chrono::milliseconds time_limit) {
    const QString program = QStringLiteral("vulkaninfo");
    return is_on_path(program) &&
           run_captured(program, {QStringLiteral("--summary")}, time_limit).outcome ==
               CommandOutcome::succeeded;
}

}  // namespace

GpuStatus probe_gpu(std::chrono::milliseconds time_limit) {
    if (const auto name = nvidia_gpu_name(time_limit)) {
        return {QStringLiteral("cuda"), *name, {}};
    }
    if (vulkan_available(time_limit)) {
        return {QStringLiteral("vulkan"),
                QStringLiteral(QT_TRANSLATE_NOOP("GpuStatus", "Vulkan-capable GPU detected")),
                VULKAN_BUILD_HINT};
    }
    return {
        QStringLiteral("none"),
        QStringLiteral(QT_TRANSLATE_NOOP("GpuStatus", "no GPU acceleration detected — using CPU")),
        QStringLiteral(QT_TRANSLATE_NOOP("GpuStatus",
                                         "NVIDIA: install drivers + dikto's optional CUDA runtime "
                                         "(sudo dikto-gpu-setup install). AMD/Intel: ")) +
            VULKAN_BUILD_HINT};
}

QString translated_gpu_text(const QString &english) {
    const auto translate = [](const QString &text) {
        return QCoreApplication::translate("GpuStatus", text.toUtf8().constData());
    };
    if (english.endsWith(VULKAN_BUILD_HINT) && english != VULKAN_BUILD_HINT) {
        return translate(english.chopped(VULKAN_BUILD_HINT.size())) + translate(VULKAN_BUILD_HINT);
    }
    return translate(english);
}

GpuStatus detect_gpu() {
    // Guards `detected`; the probe itself runs outside the lock, so concurrent first calls may
    // each run it.
    static std::mutex lock;
    static std::optional<GpuStatus> detected;
    {
        const std::lock_guard guard(lock);
        if (detected) {
            return *detected;
        }
    }
    const GpuStatus status = probe_gpu();
    const std::lock_guard guard(lock);
    if (!detected) {
        detected = status;
    }
    return *detected;
}

}  // namespace dikto
