// SPDX-License-Identifier: MIT
#include "core/cuda_runtime/cuda_runtime_status.h"

#include <nlohmann/json.hpp>

namespace dikto {
namespace {

nlohmann::json text_list(const QStringList &texts) {
    nlohmann::json list = nlohmann::json::array();
    for (const QString &text : texts) {
        list.push_back(text.toStdString());
    }
    return list;
}

}  // namespace

std::string to_json_line(const CudaRuntimeStatus &status) {
    // nlohmann's default object keeps its members sorted by key.
    nlohmann::json json = {
        {"system", status.system.toStdString()},
        {"architecture", status.architecture.toStdString()},
        {"nvidia_smi_found", status.nvidia_smi_found},
        {"gpu_names", text_list(status.gpu_names)},
        {"driver_version", nullptr},
        {"faster_whisper_installed", status.faster_whisper_installed},
        {"ctranslate2_installed", status.ctranslate2_installed},
        {"cuda_device_count", nullptr},
        {"supported_compute_types", text_list(status.supported_compute_types)},
        {"state", status.state.toStdString()},
        {"action", status.action.toStdString()},
        {"detail", status.detail.toStdString()},
    };
    if (status.driver_version) {
        json["driver_version"] = status.driver_version->toStdString();
    }
    if (status.cuda_device_count) {
        json["cuda_device_count"] = *status.cuda_device_count;
    }
    constexpr int ONE_LINE = -1;
    constexpr bool ENSURE_ASCII = true;
    return json.dump(ONE_LINE, ' ', ENSURE_ASCII);
}

}  // namespace dikto
