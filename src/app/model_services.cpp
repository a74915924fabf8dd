// SPDX-License-Identifier: MIT
#include "app/model_services.h"

#include "core/dictation/dictation_service.h"
#include "core/models/download_manager.h"
#include "core/models/model_registry.h"
#include "core/onboarding/model_recommendation.h"
#include "core/settings/settings_service.h"

namespace dikto::app {

ModelServices::ModelServices(SettingsService *settings, DictationService *dictation,
                             const ModelSources &sources, const QString &interface_language,
                             QObject *parent)
    : QObject(parent) {
    downloads_ =
        new models::DownloadManager(models::models_dir(settings->models_dir_value()), {}, this);
    const OnboardingInputs machine = sources.onboarding_inputs();
    onboarding_ = new OnboardingController(settings, downloads_, interface_language, machine, this);
    models_ =
        new models::ModelsController(settings, downloads_, interface_language,
                                     onboarding::with_machine_recommendations(
                                         sources.catalog(), machine.memory_gb, machine.gpu_kind),
                                     sources.environment(), this);
    connect(onboarding_, &OnboardingController::stateChanged, dictation,
            &DictationService::refreshModelStatus);
    // A model fetched for a language that already named it, or removed, changes no setting.
    connect(models_, &models::ModelsController::rowsChanged, dictation,
            &DictationService::refreshModelStatus);
}

void ModelServices::shutdown() {
    downloads_->shutdown();
}

}  // namespace dikto::app
