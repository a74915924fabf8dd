// SPDX-License-Identifier: MIT
#include "core/cloudproviders/key_consumers.h"

#include "core/engines/cloud/cloud_engines.h"
#include "core/proofread/proofread_providers.h"

#include <QCoreApplication>

#include <algorithm>

namespace dikto::cloudproviders {
namespace {

QString text(std::string_view part) {
    return QString::fromUtf8(part.data(), qsizetype(part.size()));
}

}  // namespace

std::vector<KeyConsumer> key_consumers() {
    std::vector<KeyConsumer> consumers;
    for (const engines::CloudEngineEntry &entry : engines::CLOUD_ENGINES) {
        consumers.push_back({text(entry.info.id), text(entry.info.name),
                             text(entry.info.default_model), text(entry.info.key_page_url)});
    }
    const QString label = QCoreApplication::translate("CloudProvidersController", "proofreading");
    for (const proofread::ProofreadProviderClass &provider : proofread::PROOFREAD_PROVIDERS) {
        const QString id = text(provider.info.id);
        const bool listed = std::any_of(consumers.begin(), consumers.end(),
                                        [&id](const KeyConsumer &known) { return known.id == id; });
        if (provider.info.requires_key && !listed) {
            consumers.push_back({id, QStringLiteral("%1 (%2)").arg(text(provider.info.name), label),
                                 text(provider.info.default_model),
                                 text(provider.info.key_page_url)});
        }
    }
    return consumers;
}

bool is_key_consumer(const QString &provider_id) {
    const std::vector<KeyConsumer> consumers = key_consumers();
    return std::any_of(consumers.begin(), consumers.end(),
                       [&](const KeyConsumer &consumer) { return consumer.id == provider_id; });
}

}  // namespace dikto::cloudproviders
