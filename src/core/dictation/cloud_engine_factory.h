// SPDX-License-Identifier: MIT
#pragma once

#include "core/engines/stt_engine.h"

#include <QString>

#include <functional>
#include <memory>

namespace dikto::secrets {
class SecretStore;
}

namespace dikto::dictation {

// Builds a provider's cloud engine, not loaded, with the API key stored for it. Throws
// EngineUnavailable for an id that is not a provider and for a provider without a key.
using CloudEngineFactory =
    std::function<std::shared_ptr<engines::STTEngine>(const QString &provider_id)>;

// Over the registered providers and their public hosts (or `host_url` for every provider, for
// tests), with the keys of `key_store` (the system's secret store when null).
CloudEngineFactory default_cloud_engine_factory(secrets::SecretStore *key_store = nullptr,
                                                QString host_url = {});

}  // namespace dikto::dictation
