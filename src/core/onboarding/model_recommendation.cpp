// SPDX-License-Identifier: MIT
#include "core/onboarding/model_recommendation.h"

#include <QStringList>

namespace dikto::onboarding {
namespace {

const QString NO_GPU = QStringLiteral("none");

QString recommended_id(double memory_gb, const QString &interface_language,
                       const QString &gpu_kind) {
    if (interface_language == QStringLiteral("sv")) {
        if (gpu_kind == QStringLiteral("cuda") && memory_gb >= 8) {
            return QStringLiteral("kb-whisper-small-ct2");
        }
        if (memory_gb < 4) {
            return QStringLiteral("kb-whisper-tiny-ggml-q5");
        }
        if (memory_gb < 8) {
            return QStringLiteral("kb-whisper-base-ggml-q5");
        }
        return QStringLiteral("kb-whisper-small-ggml-q5");
    }
    if (memory_gb < 4) {
        return QStringLiteral("whisper-tiny-ggml-q5");
    }
    if (memory_gb < 8) {
        return QStringLiteral("whisper-base-ggml-q5");
    }
    if (memory_gb < 16) {
        return QStringLiteral("whisper-small-ggml-q5");
    }
    return QStringLiteral("whisper-large-v3-turbo-ggml-q5");
}

}  // namespace

std::optional<models::CatalogModel> recommend_model(const models::Catalog &catalog,
                                                    double memory_gb,
                                                    const QString &interface_language,
                                                    const QString &gpu_kind,
                                                    const GpuKindProbe &detect_gpu_kind) {
    const QString kind = gpu_kind.isEmpty() ? detect_gpu_kind() : gpu_kind;
    if (auto chosen = catalog.by_id(recommended_id(memory_gb, interface_language, kind))) {
        return chosen;
    }
    return catalog.by_id(recommended_id(memory_gb, interface_language, NO_GPU));
}

models::Catalog with_machine_recommendations(models::Catalog catalog, double memory_gb,
                                             const QString &gpu_kind) {
    QStringList chosen;
    for (const QString &language : {QStringLiteral("sv"), QStringLiteral("en")}) {
        if (const auto model = recommend_model(catalog, memory_gb, language, gpu_kind)) {
            chosen.append(model->id);
        }
    }
    for (models::CatalogModel &model : catalog.models) {
        model.recommended = chosen.contains(model.id);
    }
    return catalog;
}

}  // namespace dikto::onboarding
