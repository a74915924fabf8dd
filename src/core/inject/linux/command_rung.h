#pragma once

#include <QString>

#include <memory>

#include "core/inject/ladder/injector_backend.h"
#include "core/platform/command_runner.h"

namespace dikto {

// A rung that delivers by running an external tool.
class CommandRung : public InjectorBackend {
protected:
    explicit CommandRung(std::shared_ptr<CommandRunner> runner) : runner_(std::move(runner)) {}

    // The text as one program argument: a NUL character cannot travel in one, so it is dropped.
    static QString as_argument(const QString &text) { return QString(text).remove(QChar(0)); }

    const std::shared_ptr<CommandRunner> runner_;
};

}  // namespace dikto
