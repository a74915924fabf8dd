#pragma once

#include "core/inject/ladder/injector_backend.h"

namespace dikto {

// A reserved place in the ladder for an input-method engine; it never delivers.
class IBusBackend : public InjectorBackend {
public:
    QString id() const override { return QStringLiteral("ibus"); }
    QString name() const override { return QStringLiteral("IBus commit_text"); }
    BackendStatus probe() override;
    bool inject(const QString &) override { return false; }
};

}  // namespace dikto
