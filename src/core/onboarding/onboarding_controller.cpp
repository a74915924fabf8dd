// SPDX-License-Identifier: MIT
#include "core/onboarding/onboarding_controller.h"

#include "core/models/catalog_loader.h"
#include "core/models/download_failure.h"
#include "core/models/download_manager.h"
#include "core/models/language_slots.h"
#include "core/models/model_registry.h"
#include "core/models/models_rows.h"
#include "core/onboarding/gpu_kind.h"
#include "core/onboarding/model_recommendation.h"
#include "core/settings/settings_service.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace dikto {
namespace {

// Interface languages that also choose the dictation language and the model family.
bool is_model_language(const QString &code) {
    return code == QStringLiteral("sv") || code == QStringLiteral("en");
}

int whole_percent(double fraction) {
    return static_cast<int>(fraction * 100);
}

}  // namespace

OnboardingInputs OnboardingInputs::of_this_machine() {
    return {models::load_catalog(), models::system_ram_gb(), onboarding::detected_gpu_kind(),
            QLocale::system().name().section(QLatin1Char('_'), 0, 0)};
}

OnboardingController::OnboardingController(SettingsService *settings,
                                           models::DownloadManager *downloads,
                                           QString interface_language, OnboardingInputs inputs,
                                           QObject *parent)
    : QObject(parent),
      settings_(settings),
      downloads_(downloads),
      inputs_(std::move(inputs)),
      interface_language_(std::move(interface_language)),
      models_dir_(models::models_dir(settings->models_dir_value())) {
    if (downloads_ == nullptr) {
        downloads_ = new models::DownloadManager(models_dir_, {}, this);
    }
    recommended_ = onboarding::recommend_model(inputs_.catalog, inputs_.memory_gb,
                                               interface_language_, inputs_.gpu_kind);
    connect(downloads_, &models::DownloadManager::progressChanged, this,
            &OnboardingController::on_progress);
    connect(downloads_, &models::DownloadManager::stateChanged, this,
            &OnboardingController::on_state);
}

QString OnboardingController::recommendedModelName() const {
    return recommended_ ? recommended_->name : QString();
}

int OnboardingController::recommendedSizeMb() const {
    // The default rounding mode rounds halves to even.
    return recommended_ ? static_cast<int>(std::nearbyint(recommended_->size_bytes / 1e6)) : 0;
}

double OnboardingController::ramGb() const {
    return std::round(inputs_.memory_gb * 10) / 10;
}

bool OnboardingController::modelInstalled() const {
    return recommended_ && models::is_installed(*recommended_, models_dir_);
}

QString OnboardingController::errorText() const {
    return error_.isEmpty() ? QString() : models::describe_download_failure(error_).text;
}

QString OnboardingController::errorHint() const {
    return error_.isEmpty() ? QString() : models::describe_download_failure(error_).hint;
}

QString OnboardingController::dictationLanguage() const {
    return settings_->active_language_value();
}

void OnboardingController::chooseLanguage(const QString &code) {
    settings_->setLanguage(code);
    const QString spoken = is_model_language(code) ? code : inputs_.desktop_language;
    recommended_ = onboarding::recommend_model(
        inputs_.catalog, inputs_.memory_gb,
        is_model_language(spoken) ? spoken : QStringLiteral("en"), inputs_.gpu_kind);
    if (is_model_language(spoken)) {
        settings_->setActiveLanguage(spoken);
    } else {
        const bool multilingual =
            recommended_ && recommended_->supports_language(QStringLiteral("ml"));
        settings_->setActiveLanguage(multilingual ? QStringLiteral("ml") : QStringLiteral("en"));
    }
    emit recommendationChanged();
}

void OnboardingController::startDownload() {
    if (!recommended_ || modelInstalled()) {
        set_state(QStringLiteral("done"));
        return;
    }
    error_.clear();
    if (downloads_->enqueue(*recommended_)) {
        set_state(QStringLiteral("downloading"));
    }
}

void OnboardingController::cancelDownload() {
    if (recommended_) {
        downloads_->cancel(recommended_->id);
    }
}

void OnboardingController::finish() {
    settings_->setOnboardingDone(true);
}

void OnboardingController::on_progress(const QString &model_id, qint64 received, qint64 total) {
    if (!is_recommended(model_id)) {
        return;
    }
    const double fraction =
        total > 0 ? std::clamp(static_cast<double>(received) / static_cast<double>(total), 0.0, 1.0)
                  : 0.0;
    if (whole_percent(fraction) != whole_percent(progress_)) {
        received_mb_ = models::display_mb(received);
        total_mb_ = models::display_mb(total);
        set_progress(fraction);
    }
}

void OnboardingController::on_state(const QString &model_id, const QString &state,
                                    const QString &detail) {
    if (!is_recommended(model_id)) {
        return;
    }
    if (state == QStringLiteral("done")) {
        set_progress(1.0);
        models::auto_assign_language(*settings_, *recommended_);
        set_state(state);
    } else if (state == QStringLiteral("failed")) {
        error_ = detail;
        set_state(state);
    } else if (state == QStringLiteral("canceled")) {
        set_state(state);
    }
}

bool OnboardingController::is_recommended(const QString &model_id) const {
    return recommended_ && recommended_->id == model_id;
}

void OnboardingController::set_progress(double progress) {
    if (progress != progress_) {
        progress_ = progress;
        emit progressChanged();
    }
}

void OnboardingController::set_state(const QString &state) {
    state_ = state;
    emit stateChanged(state_);
}

}  // namespace dikto
