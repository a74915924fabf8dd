// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace dikto {

// The optional CUDA runtime of the faster-whisper engine, which dikto-gpu-setup puts among the
// application's private files (lib/dikto): a Python environment holding faster-whisper and
// CTranslate2, in which the engine's worker runs.
inline const QString FASTER_WHISPER_RUNTIME = QStringLiteral("faster-whisper-venv");

// Where that runtime is and which of its parts are present, found without loading anything.
struct FasterWhisperRuntime {
    QString interpreter;  // bin/python inside it; may not exist
    bool faster_whisper_installed = false;
    bool ctranslate2_installed = false;

    bool operator==(const FasterWhisperRuntime &) const = default;
};

// The runtime in that folder.
FasterWhisperRuntime faster_whisper_runtime_in(const QString &runtime_dir);
// The first private location of the application's own runtime where it exists (else the first
// candidate, which then reports nothing installed).
FasterWhisperRuntime installed_faster_whisper_runtime();

// Where dikto-gpu-setup installs the runtime: where it already is, else the private library
// folder beside the executables' (lib/dikto).
QString faster_whisper_runtime_target();

// The first private-library location where the file exists, without loading it.
std::optional<QString> installed_component(const QString &file_name);

// What CTranslate2 says about CUDA on this machine.
struct Ctranslate2CudaReport {
    std::optional<int> device_count;
    QStringList compute_types;  // sorted ascending
    QString detail;             // why there is no answer; empty when there is one

    bool operator==(const Ctranslate2CudaReport &) const = default;
};

// Asks CTranslate2, inside the runtime's interpreter, for its CUDA devices and the compute types
// it supports on CUDA. Kills the question at the time limit. Never throws.
Ctranslate2CudaReport ask_ctranslate2_about_cuda(const QString &interpreter,
                                                 std::chrono::milliseconds time_limit);

}  // namespace dikto
