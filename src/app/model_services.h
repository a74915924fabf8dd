// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

#include <functional>

#include "core/models/catalog.h"
#include "core/models/models_controller.h"
#include "core/onboarding/onboarding_controller.h"

namespace dikto {
class DictationService;
class SettingsService;
}  // namespace dikto

namespace dikto::models {
class DownloadManager;
}

namespace dikto::app {

// Where the model side takes the catalogue and the machine's facts from; tests give their own.
struct ModelSources {
    std::function<OnboardingInputs()> onboarding_inputs = &OnboardingInputs::of_this_machine;
    std::function<models::Catalog()> catalog = [] { return models::load_catalog(); };
    std::function<models::ModelsEnvironment()> environment =
        &models::ModelsEnvironment::of_this_machine;
};

// The shared download manager and the controllers behind the models page and the first-run
// guide. They read the catalogue and probe the GPU when created, so the shell creates them the
// first time the window shows one of those pages instead of at start-up. GUI thread only.
class ModelServices : public QObject {
    Q_OBJECT

public:
    // interface_language: the language the window shows now ("en" or a loaded catalogue's).
    ModelServices(SettingsService *settings, DictationService *dictation,
                  const ModelSources &sources, const QString &interface_language,
                  QObject *parent = nullptr);

    models::DownloadManager *downloads() const { return downloads_; }
    OnboardingController *onboarding() const { return onboarding_; }
    models::ModelsController *models() const { return models_; }

    // Cancels the downloads; nothing is accepted afterwards.
    void shutdown();

private:
    models::DownloadManager *downloads_ = nullptr;
    OnboardingController *onboarding_ = nullptr;
    models::ModelsController *models_ = nullptr;
};

}  // namespace dikto::app
