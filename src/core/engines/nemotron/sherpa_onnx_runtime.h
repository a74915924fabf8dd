// SPDX-License-Identifier: MIT
#pragma once

#include "core/engines/nemotron/sherpa_onnx_c_api.h"
#include "core/engines/nemotron/streaming_recognizer.h"
#include "core/platform/runtime_library.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace dikto::engines {

inline const QString SHERPA_ONNX_LIBRARY = QStringLiteral("libsherpa-onnx-c-api.so");

// The library files the runtime may be loaded from: the application's private libraries.
std::vector<std::string> sherpa_onnx_library_candidates();

// The four files of a streaming transducer model.
struct TransducerFiles {
    QString encoder;
    QString decoder;
    QString joiner;
    QString tokens;

    bool operator==(const TransducerFiles &) const = default;
};

// sherpa-onnx's C library, opened at run time. Recognizers and streams keep it alive.
class SherpaOnnxRuntime : public std::enable_shared_from_this<SherpaOnnxRuntime> {
public:
    // Throws std::runtime_error saying why: no candidate loads, a function is missing, or the
    // library is another version than the one whose C API this build declares.
    static std::shared_ptr<SherpaOnnxRuntime> open(const std::vector<std::string> &candidates);

    QString version() const;

    // A streaming transducer recognizer on the CPU with endpoint detection on (rule 1: 2.4 s,
    // rule 2: 1.2 s, rule 3: 20 s) and the library's defaults otherwise. Throws
    // std::runtime_error when the library rejects the model.
    std::unique_ptr<StreamingRecognizer> create_recognizer(const TransducerFiles &files,
                                                           int threads, const QString &model_type);

    struct Api {
        sherpa::GetVersionStrFn version;
        sherpa::CreateOnlineRecognizerFn create_recognizer;
        sherpa::DestroyOnlineRecognizerFn destroy_recognizer;
        sherpa::CreateOnlineStreamFn create_stream;
        sherpa::DestroyOnlineStreamFn destroy_stream;
        sherpa::OnlineStreamSetOptionFn set_option;
        sherpa::OnlineStreamAcceptWaveformFn accept_waveform;
        sherpa::IsOnlineStreamReadyFn is_ready;
        sherpa::DecodeOnlineStreamFn decode;
        sherpa::GetOnlineStreamResultFn result;
        sherpa::DestroyOnlineRecognizerResultFn destroy_result;
        sherpa::OnlineStreamInputFinishedFn input_finished;
    };

private:
    explicit SherpaOnnxRuntime(std::unique_ptr<platform::RuntimeLibrary> library);

    std::unique_ptr<platform::RuntimeLibrary> library_;
    Api api_{};
};

}  // namespace dikto::engines
