// SPDX-License-Identifier: MIT
#pragma once

#include "core/engines/cloud/cloud_provider_info.h"
#include "core/engines/cloud/cloud_stt_engine.h"

#include <QString>

#include <array>
#include <memory>

namespace dikto::engines {

struct CloudEngineEntry {
    const CloudProviderInfo &info;
    // Builds the engine, not loaded; an empty model or host URL selects the provider's own.
    std::unique_ptr<CloudSTTEngine> (*make)(QString api_key, const QString &model,
                                            const QString &host_url);
};

// Every cloud speech-to-text provider, in the order the selector and the providers page list them.
extern const std::array<CloudEngineEntry, 8> CLOUD_ENGINES;

// The entry of a provider id, or nullptr.
const CloudEngineEntry *find_cloud_engine(const QString &provider_id);

// The engine of a provider id, not loaded; nullptr for an id that is not a cloud provider.
std::unique_ptr<CloudSTTEngine> make_cloud_engine(const QString &provider_id, QString api_key,
                                                  const QString &model = {},
                                                  const QString &host_url = {});

}  // namespace dikto::engines
