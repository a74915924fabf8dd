// SPDX-License-Identifier: MIT
#include "core/dictation/engine_key.h"

namespace dikto::dictation {

EngineKey EngineKey::local(const WorkSettings &settings, const QString &model_id) {
    return {Kind::Local, model_id, settings.stt_threads, settings.stt_device};
}

EngineKey EngineKey::cloud(const QString &provider_id) {
    return {Kind::Cloud, provider_id, 0, QString()};
}

QString describe(const EngineKey &key) {
    if (key.kind == EngineKey::Kind::Cloud)
        return QStringLiteral("cloud,%1").arg(key.id);
    return QStringLiteral("local,%1,%2,%3").arg(key.id, QString::number(key.threads), key.device);
}

}  // namespace dikto::dictation
