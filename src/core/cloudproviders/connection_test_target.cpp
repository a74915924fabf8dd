// SPDX-License-Identifier: MIT
#include "core/cloudproviders/connection_test_target.h"

#include "core/engines/cloud/cloud_engines.h"
#include "core/proofread/proofread_providers.h"

#include <stdexcept>

namespace dikto::cloudproviders {
namespace {

class EngineTestTarget : public ConnectionTestTarget {
public:
    explicit EngineTestTarget(std::unique_ptr<engines::CloudSTTEngine> engine)
        : engine_(std::move(engine)) {}
    void load() override { engine_->load(); }
    std::pair<bool, QString> test_connection() override { return engine_->test_connection(); }
    void unload() override { engine_->unload(); }

private:
    std::unique_ptr<engines::CloudSTTEngine> engine_;
};

// Gives a proofreading provider the test interface of an engine.
class ProofreadTestShim : public ConnectionTestTarget {
public:
    explicit ProofreadTestShim(std::unique_ptr<proofread::ProofreadProvider> provider)
        : provider_(std::move(provider)) {}
    void load() override {}
    std::pair<bool, QString> test_connection() override { return provider_->test_connection(); }
    void unload() override { provider_->close(); }

private:
    std::unique_ptr<proofread::ProofreadProvider> provider_;
};

}  // namespace

ConnectionTestFactory default_connection_test_factory(QString host_url) {
    return [host_url = std::move(host_url)](
               const QString &provider_id,
               const QString &api_key) -> std::unique_ptr<ConnectionTestTarget> {
        if (auto engine = engines::make_cloud_engine(provider_id, api_key, {}, host_url)) {
            return std::make_unique<EngineTestTarget>(std::move(engine));
        }
        const proofread::ProofreadProviderClass *provider_class =
            proofread::find_proofread_provider(provider_id);
        if (provider_class == nullptr) {
            throw std::invalid_argument("unknown provider: " + provider_id.toStdString());
        }
        return std::make_unique<ProofreadTestShim>(provider_class->create(api_key, {}));
    };
}

}  // namespace dikto::cloudproviders
