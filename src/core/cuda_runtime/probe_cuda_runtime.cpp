// SPDX-License-Identifier: MIT
#include "core/cuda_runtime/probe_cuda_runtime.h"

#include <QSysInfo>

#ifndef _WIN32
#include <sys/utsname.h>
#endif

namespace dikto {
namespace {

struct Platform {
    QString system;
    QString architecture;
};

// The names the operating system itself gives: uname's "Linux" or "Darwin" and "x86_64".
Platform this_platform() {
#ifdef _WIN32
    return {QStringLiteral("Windows"), QSysInfo::currentCpuArchitecture()};
#else
    utsname names{};
    if (uname(&names) != 0) {
        return {QSysInfo::kernelType(), QSysInfo::currentCpuArchitecture()};
    }
    return {QString::fromUtf8(names.sysname), QString::fromUtf8(names.machine)};
#endif
}

struct Verdict {
    QString state;
    QString action;
};

Verdict verdict(const CudaRuntimeFacts &facts) {
    if (facts.system != QLatin1String("Linux")) {
        return {QStringLiteral("unsupported-platform"),
                QStringLiteral("NVIDIA CUDA acceleration is currently available through Dikto's "
                               "Linux package only.")};
    }
    if (!facts.nvidia_smi.found || facts.nvidia_smi.gpu_names.isEmpty()) {
        return {QStringLiteral("driver-unavailable"),
                QStringLiteral("Install and configure a supported NVIDIA driver, then set up "
                               "the faster-whisper runtime with: sudo dikto-gpu-setup install. "
                               "Dikto never installs GPU drivers.")};
    }
    if (!facts.faster_whisper_installed || !facts.ctranslate2_installed) {
        return {QStringLiteral("cuda-extra-missing"),
                QStringLiteral("Set up Dikto's optional faster-whisper runtime with: sudo "
                               "dikto-gpu-setup install")};
    }
    const auto &ctranslate2 = facts.ctranslate2;
    if (!ctranslate2.device_count || *ctranslate2.device_count < 1 ||
        ctranslate2.compute_types.isEmpty()) {
        return {QStringLiteral("cuda-unavailable"),
                QStringLiteral("CTranslate2 cannot use CUDA. Check the NVIDIA driver and CUDA "
                               "library paths, then run 'dikto-cuda-probe'.")};
    }
    return {QStringLiteral("ready"),
            QStringLiteral("CUDA acceleration is ready for faster-whisper.")};
}

}  // namespace

CudaRuntimeStatus judge_cuda_runtime(const CudaRuntimeFacts &facts) {
    const Verdict judged = verdict(facts);
    QStringList details;
    for (const QString &detail : {facts.nvidia_smi.detail, facts.ctranslate2.detail}) {
        if (!detail.isEmpty()) {
            details.append(detail);
        }
    }
    QStringList compute_types = facts.ctranslate2.compute_types;
    compute_types.sort();
    return {
        .system = facts.system,
        .architecture = facts.architecture,
        .nvidia_smi_found = facts.nvidia_smi.found,
        .gpu_names = facts.nvidia_smi.gpu_names,
        .driver_version = facts.nvidia_smi.driver_version,
        .faster_whisper_installed = facts.faster_whisper_installed,
        .ctranslate2_installed = facts.ctranslate2_installed,
        .cuda_device_count = facts.ctranslate2.device_count,
        .supported_compute_types = compute_types,
        .state = judged.state,
        .action = judged.action,
        .detail = details.join(QStringLiteral("; ")),
    };
}

CudaRuntimeStatus probe_cuda_runtime(std::chrono::milliseconds time_limit,
                                     const FasterWhisperRuntime &runtime) {
    const Platform platform = this_platform();
    CudaRuntimeFacts facts;
    facts.system = platform.system;
    facts.architecture = platform.architecture;
    facts.nvidia_smi = query_nvidia_smi(time_limit);
    facts.faster_whisper_installed = runtime.faster_whisper_installed;
    facts.ctranslate2_installed = runtime.ctranslate2_installed;
    if (runtime.ctranslate2_installed) {
        facts.ctranslate2 =
            ask_ctranslate2_about_cuda(runtime.interpreter, CTRANSLATE2_QUERY_TIMEOUT);
    }
    return judge_cuda_runtime(facts);
}

}  // namespace dikto
