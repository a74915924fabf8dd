// SPDX-License-Identifier: MIT
#include "core/models/models_controller.h"

#include "core/cuda_runtime/cuda_runtime_components.h"
#include "core/cuda_runtime/nvidia_setup_command.h"
#include "core/cuda_runtime/probe_cuda_runtime.h"
#include "core/engines/nemotron/sherpa_onnx_runtime.h"
#include "core/gpu/detect_gpu.h"
#include "core/models/acceleration_probe_relay.h"
#include "core/models/download_manager.h"
#include "core/models/language_slots.h"
#include "core/models/model_registry.h"
#include "core/models/model_removal.h"
#include "core/models/models_acceleration.h"
#include "core/platform/command_runner.h"
#include "core/platform/system_clipboard.h"
#include "core/settings/settings_service.h"

#include <QFileInfo>

#include <algorithm>
#include <thread>

namespace dikto::models {

ModelsEnvironment ModelsEnvironment::of_this_machine() {
    return {
        [] { return probe_cuda_runtime(); },
        [] { return dikto::detect_gpu(); },
        [] { return installed_component(engines::SHERPA_ONNX_LIBRARY).has_value(); },
        [](const QString &text) { return dikto::set_clipboard(text); },
        is_on_path(QStringLiteral("python3")),
    };
}

ModelsController::ModelsController(SettingsService *settings, DownloadManager *downloads,
                                   QString interface_language, Catalog catalog,
                                   ModelsEnvironment environment, QObject *parent)
    : QObject(parent),
      settings_(settings),
      downloads_(downloads),
      interface_language_(std::move(interface_language)),
      catalog_(std::move(catalog)),
      environment_(std::move(environment)) {
    refreshAcceleration();
    connect(downloads_, &DownloadManager::progressChanged, this, &ModelsController::on_progress);
    connect(downloads_, &DownloadManager::stateChanged, this, &ModelsController::on_state);
    connect(downloads_, &DownloadManager::downloadFinished, this, &ModelsController::on_finished);
    connect(downloads_, &DownloadManager::downloadFailed, this, &ModelsController::rowsChanged);
    connect(settings_, &SettingsService::languageModelsChanged, this,
            &ModelsController::rowsChanged);
}

QString ModelsController::current_models_dir() const {
    return models_dir(settings_->models_dir_value());
}

QString ModelsController::hint_for(const CatalogModel &model, bool installed) const {
    const bool needs_sherpa = model.engine == QLatin1String("nemotron");
    return dependency_hint(model, installed, needs_sherpa && environment_.sherpa_onnx_available());
}

QVariantList ModelsController::rows() const {
    const QString directory = current_models_dir();
    QVariantList rows;
    rows.reserve(static_cast<qsizetype>(catalog_.models.size()));
    for (const std::size_t index : row_order(catalog_.models)) {
        const CatalogModel &model = catalog_.models[index];
        RowFacts facts;
        facts.interface_language = interface_language_;
        facts.installed = is_installed(model, directory);
        if (const auto found = progress_.find(model.id); found != progress_.end()) {
            facts.progress = found->second;
        }
        if (const auto found = states_.find(model.id); found != states_.end()) {
            facts.state_text = found->second;
        }
        facts.dependency_hint = hint_for(model, facts.installed);
        rows.append(model_row(model, facts));
    }
    return rows;
}

QVariantList ModelsController::languageSlots() const {
    const QString directory = current_models_dir();
    const std::vector<CatalogModel> installed = installed_models(catalog_, directory);
    QVariantList languages;
    for (const QString &code : DICTATION_LANGUAGES) {
        QVariantList choices;
        const QString assigned = settings_->language_model_for(code);
        bool assigned_serves = false;
        for (const CatalogModel &model : models_serving(installed, code)) {
            choices.append(QVariantMap{{QStringLiteral("value"), model.id},
                                       {QStringLiteral("text"), model.name}});
            assigned_serves = assigned_serves || model.id == assigned;
        }
        // Without a choice of the user's, the model dictation falls back to is the one in use.
        QString in_use = assigned;
        if (!assigned_serves) {
            const auto fallback = select_model(catalog_, directory, settings_->modelId(), code);
            in_use = fallback ? fallback->id : QString();
        }
        languages.append(QVariantMap{{QStringLiteral("code"), code},
                                     {QStringLiteral("modelId"), in_use},
                                     {QStringLiteral("choices"), choices}});
    }
    return languages;
}

void ModelsController::assignLanguageModel(const QString &code, const QString &model_id) {
    const std::vector<CatalogModel> serving = models_serving(catalog_, current_models_dir(), code);
    if (std::any_of(serving.begin(), serving.end(),
                    [&](const CatalogModel &model) { return model.id == model_id; })) {
        settings_->set_language_model(code, model_id);
    }
}

GpuStatus ModelsController::gpu() const {
    return gpu_.value_or(GpuStatus{QStringLiteral("none"), {}, {}});
}

QString ModelsController::gpuSummary() const {
    if (!gpu_) {
        return QCoreApplication::translate("ModelsController",
                                           "Checking the graphics card and its drivers…");
    }
    return gpu_summary(cuda_, *gpu_);
}

QString ModelsController::gpuKind() const {
    return gpu_kind(cuda_, gpu());
}

QString ModelsController::nvidiaSetupCommand() const {
    return faster_whisper_setup_command();
}

QString ModelsController::nvidiaAction() const {
    return nvidia_action(cuda_, environment_.python_available);
}

void ModelsController::download(const QString &model_id) {
    const std::optional<CatalogModel> model = catalog_.by_id(model_id);
    if (!model || !model->downloadable) {
        return;
    }
    const bool installed = is_installed(*model, current_models_dir());
    if (installed || !hint_for(*model, installed).isEmpty() || !downloads_->enqueue(*model)) {
        return;
    }
    states_[model_id] = QStringLiteral("queued");
    emit rowsChanged();
}

void ModelsController::cancel(const QString &model_id) {
    downloads_->cancel(model_id);
}

void ModelsController::remove(const QString &model_id) {
    const std::optional<CatalogModel> model = catalog_.by_id(model_id);
    if (!model) {
        return;
    }
    remove_model_files(*model, current_models_dir());
    reassign_removed_model(*settings_, catalog_, current_models_dir(), model_id);
    emit rowsChanged();
}

void ModelsController::setInterfaceLanguage(const QString &code) {
    if (code == interface_language_) {
        return;
    }
    interface_language_ = code;
    emit rowsChanged();
    emit accelerationChanged();
}

void ModelsController::refresh() {
    emit rowsChanged();
}

bool ModelsController::graphicsCardFound() const {
    return cuda_.cuda_ready() || !cuda_.gpu_names.isEmpty() || gpu().kind != QLatin1String("none");
}

void ModelsController::refreshAcceleration() {
    if (checking_) {
        return;
    }
    checking_ = true;
    emit accelerationChanged();
    const auto relay = AccelerationProbeRelay::create();
    connect(relay.get(), &AccelerationProbeRelay::probed, this, &ModelsController::on_probed);
    // The probes may wait for their time limits; the window stays live meanwhile.
    std::thread([relay, probe_cuda = environment_.probe_cuda,
                 detect_gpu = environment_.detect_gpu] {
        const CudaRuntimeStatus cuda = probe_cuda();
        emit relay->probed(cuda, detect_gpu());
    }).detach();
}

void ModelsController::on_probed(const CudaRuntimeStatus &cuda, const GpuStatus &gpu) {
    cuda_ = cuda;
    gpu_ = gpu;
    checking_ = false;
    emit accelerationChanged();
}

bool ModelsController::copyNvidiaSetupCommand() {
    return environment_.set_clipboard(nvidiaSetupCommand());
}

void ModelsController::on_progress(const QString &model_id, qint64 received, qint64 total) {
    const ProgressReport report = progress_report(received, total);
    if (const auto found = markers_.find(model_id);
        found != markers_.end() && found->second == report.marker) {
        return;
    }
    markers_[model_id] = report.marker;
    progress_[model_id] = report.progress;
    emit progressChanged(model_id);
}

void ModelsController::on_state(const QString &model_id, const QString &state,
                                const QString &detail) {
    states_[model_id] = state_text(state, detail);
    if (state == QLatin1String("done") || state == QLatin1String("failed") ||
        state == QLatin1String("canceled")) {
        progress_.erase(model_id);
        markers_.erase(model_id);
    }
    emit rowsChanged();
}

void ModelsController::on_finished(const QString &model_id) {
    if (const std::optional<CatalogModel> model = catalog_.by_id(model_id)) {
        auto_assign_language(*settings_, *model);
    }
    emit rowsChanged();
}

}  // namespace dikto::models
