#pragma once

#include <QString>

#include <stdexcept>

namespace dikto::engines {

// The engine cannot run on this system (a missing model file or runtime); the hint tells the user
// how to fix it.
class EngineUnavailable : public std::runtime_error {
public:
    explicit EngineUnavailable(const QString &message, QString hint = {})
        : std::runtime_error(message.toStdString()), hint_(std::move(hint)) {}

    QString message() const { return QString::fromStdString(what()); }
    const QString &hint() const { return hint_; }

private:
    QString hint_;
};

// transcribe was called before load or after unload.
class EngineNotLoaded : public std::runtime_error {
public:
    EngineNotLoaded() : std::runtime_error("call load() first") {}
};

// A transcription ended early because its engine was interrupted.
class EngineInterrupted : public std::runtime_error {
public:
    EngineInterrupted() : std::runtime_error("the transcription was interrupted") {}
};

}  // namespace dikto::engines
