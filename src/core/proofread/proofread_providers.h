// SPDX-License-Identifier: MIT
#pragma once

#include "core/proofread/proofread_provider.h"

#include <QStringView>

#include <array>
#include <memory>

namespace dikto::proofread {

// A provider class: what it is, and how to make one talking to its service.
struct ProofreadProviderClass {
    ProofreadProviderInfo info;
    std::unique_ptr<ProofreadProvider> (*create)(const QString &api_key, const QString &model);
};

// In the order the window lists them: the local server first.
extern const std::array<ProofreadProviderClass, 4> PROOFREAD_PROVIDERS;

// nullptr for an id that isn't registered.
const ProofreadProviderClass *find_proofread_provider(QStringView id);

}  // namespace dikto::proofread
