// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace dikto {

// The optional CUDA runtime of the faster-whisper engine, which "dikto-gpu-setup install" puts
// among the application's private libraries (lib/dikto): CTranslate2 and the faster-whisper
// decoding library built on it.
inline const QString CTRANSLATE2_LIBRARY = QStringLiteral("libctranslate2.so.4");
inline const QString FASTER_WHISPER_LIBRARY = QStringLiteral("libdikto_faster_whisper.so");

// The first private-library location where the file exists, without loading it.
std::optional<QString> installed_component(const QString &file_name);

// What CTranslate2 says about CUDA on this machine.
struct Ctranslate2CudaReport {
    std::optional<int> device_count;
    QStringList compute_types;  // sorted ascending
    QString detail;             // why there is no answer; empty when there is one

    bool operator==(const Ctranslate2CudaReport &) const = default;
};

// Loads the CTranslate2 library at that path and asks it for its CUDA devices and the compute
// types it supports on CUDA. Never throws.
Ctranslate2CudaReport ask_ctranslate2_about_cuda(const QString &library_path);

}  // namespace dikto
