// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <memory>
#include <span>

namespace dikto::engines {

// One utterance fed to a streaming recognizer.
class RecognitionStream {
public:
    virtual ~RecognitionStream() = default;
    // 16 kHz mono samples.
    virtual void accept(std::span<const float> samples) = 0;
    virtual void input_finished() = 0;
    // Decodes for as long as the recognizer says the stream is ready.
    virtual void decode_ready() = 0;
    // The whole transcript so far.
    virtual QString text() = 0;
};

// A loaded streaming model that hands out fresh streams.
class StreamingRecognizer {
public:
    virtual ~StreamingRecognizer() = default;
    // A stream whose "language" option is set to the code (or "auto").
    virtual std::unique_ptr<RecognitionStream> create_stream(const QString &language) = 0;
};

}  // namespace dikto::engines
