// SPDX-License-Identifier: MIT
#include "core/dictation/cloud_engine_factory.h"

#include "core/engines/cloud/cloud_engines.h"
#include "core/engines/engine_errors.h"
#include "core/secrets/api_key_store.h"

#include <QCoreApplication>

namespace dikto::dictation {

CloudEngineFactory default_cloud_engine_factory(secrets::SecretStore *key_store, QString host_url) {
    return [key_store, host_url = std::move(host_url)](
               const QString &provider_id) -> std::shared_ptr<engines::STTEngine> {
        const engines::CloudEngineEntry *entry = engines::find_cloud_engine(provider_id);
        if (entry == nullptr) {
            throw engines::EngineUnavailable(
                QStringLiteral("unknown engine: %1").arg(provider_id),
                QCoreApplication::translate("DictationService", "Pick an engine in the selector."));
        }
        const std::optional<QString> key = key_store != nullptr
                                               ? secrets::get_key(provider_id, *key_store)
                                               : secrets::get_key(provider_id);
        if (!key || key->isEmpty()) {
            const std::string_view name = entry->info.name;
            throw engines::EngineUnavailable(
                QCoreApplication::translate("DictationService", "no API key stored for %1")
                    .arg(QString::fromUtf8(name.data(), qsizetype(name.size()))),
                QCoreApplication::translate("DictationService", "Add one under Cloud providers."));
        }
        return entry->make(*key, {}, host_url);
    };
}

}  // namespace dikto::dictation
