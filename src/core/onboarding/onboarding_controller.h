// SPDX-License-Identifier: MIT
#pragma once

#include "core/models/catalog.h"
#include "core/models/system_memory.h"

#include <QObject>
#include <QString>

#include <optional>

namespace dikto {

class SettingsService;

namespace models {
class DownloadManager;
}

// What the first-run guide reads once, when it is created.
struct OnboardingInputs {
    models::Catalog catalog;
    double memory_gb = models::FALLBACK_RAM_GB;
    QString gpu_kind;  // "cuda", "vulkan" or "none"

    // The merged catalogue, the installed memory and the detected GPU kind of this machine.
    static OnboardingInputs of_this_machine();
};

// The object behind the first-run guide: recommends one model for the machine and the chosen
// interface language, downloads it with progress, and marks the guide as done. GUI thread only;
// the download manager's reports arrive queued.
class OnboardingController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString recommendedModelName READ recommendedModelName NOTIFY recommendationChanged)
    Q_PROPERTY(int recommendedSizeMb READ recommendedSizeMb NOTIFY recommendationChanged)
    Q_PROPERTY(double ramGb READ ramGb CONSTANT)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString downloadState READ downloadState NOTIFY stateChanged)
    Q_PROPERTY(QString errorDetail READ errorDetail NOTIFY stateChanged)
    Q_PROPERTY(bool modelInstalled READ modelInstalled NOTIFY stateChanged)

public:
    // Without a download manager the controller makes its own for the models folder.
    OnboardingController(SettingsService *settings, models::DownloadManager *downloads,
                         QString interface_language,
                         OnboardingInputs inputs = OnboardingInputs::of_this_machine(),
                         QObject *parent = nullptr);

    QString recommendedModelName() const;
    int recommendedSizeMb() const;
    double ramGb() const;
    double progress() const { return progress_; }
    QString downloadState() const { return state_; }
    QString errorDetail() const { return error_; }
    bool modelInstalled() const;

public slots:
    void chooseLanguage(const QString &code);
    void startDownload();
    void cancelDownload();
    void finish();

signals:
    void recommendationChanged();
    void progressChanged();
    // Fires on every state assignment, also an unchanged one, so that each finished attempt is
    // announced.
    void stateChanged(const QString &state);

private:
    void on_progress(const QString &model_id, qint64 received, qint64 total);
    void on_state(const QString &model_id, const QString &state, const QString &detail);
    bool is_recommended(const QString &model_id) const;
    void set_progress(double progress);
    void set_state(const QString &state);

    SettingsService *const settings_;
    models::DownloadManager *downloads_;
    const OnboardingInputs inputs_;
    const QString interface_language_;
    const QString models_dir_;
    std::optional<models::CatalogModel> recommended_;
    double progress_ = 0.0;
    QString state_;
    QString error_;
};

}  // namespace dikto
