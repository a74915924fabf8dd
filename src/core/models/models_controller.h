// SPDX-License-Identifier: MIT
#pragma once

#include "core/cuda_runtime/cuda_runtime_status.h"
#include "core/gpu/detect_gpu.h"
#include "core/gpu/gpu_status.h"
#include "core/models/catalog.h"
#include "core/models/catalog_loader.h"
#include "core/models/models_rows.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>
#include <map>

namespace dikto {
class SettingsService;
}

namespace dikto::models {

class DownloadManager;

// The machine facts the models page depends on, replaceable so that tests can stand in for them.
struct ModelsEnvironment {
    std::function<CudaRuntimeStatus()> probe_cuda;
    // Cached for the life of the process by default.
    std::function<GpuStatus()> detect_gpu;
    std::function<bool()> sherpa_onnx_available;
    std::function<bool(const QString &)> set_clipboard;
    // Whether python3 is there to run the faster-whisper runtime's set-up commands.
    bool python_available = false;

    // The real probes, the system clipboard and whether python3 is installed.
    static ModelsEnvironment of_this_machine();
};

// The object behind the models page: the catalogue grouped by language with download progress,
// download, cancel and remove, hints about missing optional runtimes, and the GPU acceleration
// panel. GUI thread only; the download manager's reports arrive queued.
class ModelsController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QString gpuSummary READ gpuSummary NOTIFY accelerationChanged)
    Q_PROPERTY(QString gpuKind READ gpuKind NOTIFY accelerationChanged)
    Q_PROPERTY(QString nvidiaState READ nvidiaState NOTIFY accelerationChanged)
    Q_PROPERTY(bool nvidiaReady READ nvidiaReady NOTIFY accelerationChanged)
    Q_PROPERTY(bool nvidiaSetupAvailable READ nvidiaSetupAvailable CONSTANT)
    Q_PROPERTY(QString nvidiaSetupCommand READ nvidiaSetupCommand CONSTANT)
    Q_PROPERTY(QString nvidiaAction READ nvidiaAction NOTIFY accelerationChanged)
    Q_PROPERTY(QString nvidiaDetail READ nvidiaDetail NOTIFY accelerationChanged)
    // False on a machine with neither an NVIDIA card nor a Vulkan device: recognition runs on
    // the processor and there is nothing to set up.
    Q_PROPERTY(bool graphicsCardFound READ graphicsCardFound NOTIFY accelerationChanged)
    // While "Check again" probes the runtime in the background.
    Q_PROPERTY(bool accelerationChecking READ accelerationChecking NOTIFY accelerationChanged)
    // One entry per dictation language: { code, modelId (the model dictation uses for it, the
    // user's choice or else the fallback; empty: none), choices: [{ value, text }] of the
    // installed models that serve it }.
    Q_PROPERTY(QVariantList languageSlots READ languageSlots NOTIFY rowsChanged)

public:
    // Starts the CUDA and graphics card probes on a worker thread (they may take their time
    // limits: nvidia-smi, and CTranslate2 asked in Python); the acceleration panel shows that it
    // is checking until they answer. A changed per-user catalogue shows after a restart.
    ModelsController(SettingsService *settings, DownloadManager *downloads,
                     QString interface_language, Catalog catalog = load_catalog(),
                     ModelsEnvironment environment = ModelsEnvironment::of_this_machine(),
                     QObject *parent = nullptr);

    // Built afresh on every read: installation is checked on disk for every catalogue model.
    QVariantList rows() const;
    QString gpuSummary() const;
    QString gpuKind() const;
    QString nvidiaState() const { return cuda_.state; }
    bool nvidiaReady() const { return cuda_.cuda_ready(); }
    bool nvidiaSetupAvailable() const { return environment_.python_available; }
    QString nvidiaSetupCommand() const;
    QString nvidiaAction() const;
    QString nvidiaDetail() const { return translated_gpu_text(cuda_.detail); }
    QVariantList languageSlots() const;
    bool graphicsCardFound() const;
    bool accelerationChecking() const { return checking_; }

public slots:
    // Shows the rows' texts in the interface language that has just been switched to.
    void setInterfaceLanguage(const QString &code);
    void download(const QString &model_id);
    void cancel(const QString &model_id);
    void remove(const QString &model_id);
    void refresh();
    // Probes the runtime again on a worker thread; accelerationChanged follows when it answers.
    void refreshAcceleration();
    bool copyNvidiaSetupCommand();
    // Dictates in the language with that installed model; a model that does not serve the
    // language is refused.
    void assignLanguageModel(const QString &code, const QString &model_id);

signals:
    void rowsChanged();
    // The progress fields of that model's row changed.
    void progressChanged(const QString &modelId);
    void accelerationChanged();

private:
    void on_progress(const QString &model_id, qint64 received, qint64 total);
    void on_state(const QString &model_id, const QString &state, const QString &detail);
    void on_finished(const QString &model_id);
    void on_probed(const CudaRuntimeStatus &cuda, const GpuStatus &gpu);
    // What the graphics card probe found; "none" until it answered.
    GpuStatus gpu() const;
    QString current_models_dir() const;
    QString hint_for(const CatalogModel &model, bool installed) const;

    SettingsService *const settings_;
    DownloadManager *const downloads_;
    QString interface_language_;
    const Catalog catalog_;
    const ModelsEnvironment environment_;
    CudaRuntimeStatus cuda_;
    std::optional<GpuStatus> gpu_;
    bool checking_ = false;
    std::map<QString, DownloadProgress> progress_;
    std::map<QString, ProgressMarker> markers_;
    std::map<QString, QString> states_;
};

}  // namespace dikto::models
