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
    // The desktop's language, as a two-letter code ("sv", "de"); English when empty.
    QString desktop_language;

    // The merged catalogue, the installed memory, the detected GPU kind and the desktop's
    // language of this machine.
    static OnboardingInputs of_this_machine();
};

// The object behind the first-run guide: recommends one model for the machine and the chosen
// interface language, downloads it with progress, and marks the guide as done. GUI thread only;
// the download manager's reports arrive queued.
class OnboardingController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString recommendedModelName READ recommendedModelName NOTIFY recommendationChanged)
    Q_PROPERTY(int recommendedSizeMb READ recommendedSizeMb NOTIFY recommendationChanged)
    // The dictation language the chosen interface language set: "sv", "en" or "ml".
    Q_PROPERTY(QString dictationLanguage READ dictationLanguage NOTIFY recommendationChanged)
    Q_PROPERTY(double ramGb READ ramGb CONSTANT)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    // The download's size and how much of it arrived, in the models page's megabytes; 0 while
    // unknown.
    Q_PROPERTY(double receivedMb READ receivedMb NOTIFY progressChanged)
    Q_PROPERTY(double totalMb READ totalMb NOTIFY progressChanged)
    Q_PROPERTY(QString downloadState READ downloadState NOTIFY stateChanged)
    Q_PROPERTY(QString errorDetail READ errorDetail NOTIFY stateChanged)
    // The failed download told in the interface language, and what to do.
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(QString errorHint READ errorHint NOTIFY stateChanged)
    Q_PROPERTY(bool modelInstalled READ modelInstalled NOTIFY stateChanged)

public:
    // Without a download manager the controller makes its own for the models folder.
    OnboardingController(SettingsService *settings, models::DownloadManager *downloads,
                         QString interface_language,
                         OnboardingInputs inputs = OnboardingInputs::of_this_machine(),
                         QObject *parent = nullptr);

    QString recommendedModelName() const;
    int recommendedSizeMb() const;
    QString dictationLanguage() const;
    double ramGb() const;
    double progress() const { return progress_; }
    double receivedMb() const { return received_mb_; }
    double totalMb() const { return total_mb_; }
    QString downloadState() const { return state_; }
    QString errorDetail() const { return error_; }
    QString errorText() const;
    QString errorHint() const;
    bool modelInstalled() const;

public slots:
    // Sets the interface language ("system", "en" or "sv") and, from it, the dictation language:
    // Swedish for Swedish, English for English, and for another desktop language multilingual
    // where the recommended model is, else English.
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
    double received_mb_ = 0.0;
    double total_mb_ = 0.0;
    QString state_;
    QString error_;
};

}  // namespace dikto
