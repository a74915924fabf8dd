// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "core/dictation/work_settings.h"

namespace dikto::dictation {

// Which engine the cache holds or loads: a catalogue model's local engine as built for a thread
// count and device, or a cloud provider's. Equal keys are served by one engine.
struct EngineKey {
    enum class Kind { Local, Cloud };

    Kind kind = Kind::Local;
    QString id;       // the catalogue model's id, or the cloud provider's
    int threads = 0;  // local engines only
    QString device;   // local engines only

    // The model's local engine with the thread count and device of the settings snapshot.
    static EngineKey local(const WorkSettings &settings, const QString &model_id);
    static EngineKey cloud(const QString &provider_id);

    bool operator==(const EngineKey &) const = default;
};

// "local,small,3,auto" or "cloud,groq", for the log.
QString describe(const EngineKey &key);

}  // namespace dikto::dictation
