// SPDX-License-Identifier: MIT
#pragma once

#include "core/models/catalog.h"
#include "core/onboarding/gpu_kind.h"

#include <QString>

#include <optional>

namespace dikto::onboarding {

// The one model the first-run guide suggests: the interface language picks the family (the
// Swedish-tuned models for "sv", multilingual Whisper otherwise), the memory in GiB the size, and
// an NVIDIA GPU ("cuda") with 8 GiB or more moves a Swedish interface to a CTranslate2 model.
// An empty GPU kind is asked of `detect_gpu_kind`. When the catalogue lacks the model the GPU
// rule picks, the choice for the same memory without a GPU is taken; absent when the catalogue
// lacks that one too.
std::optional<models::CatalogModel> recommend_model(
    const models::Catalog &catalog, double memory_gb, const QString &interface_language,
    const QString &gpu_kind = {}, const GpuKindProbe &detect_gpu_kind = detected_gpu_kind);

// The catalogue with its "recommended" marks moved to what the first-run guide recommends for
// this machine: one model for a Swedish interface and one for any other, so that the models page
// and the guide agree.
models::Catalog with_machine_recommendations(models::Catalog catalog, double memory_gb,
                                             const QString &gpu_kind);

}  // namespace dikto::onboarding
