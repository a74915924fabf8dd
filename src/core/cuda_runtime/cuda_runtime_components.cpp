// SPDX-License-Identifier: MIT
#include "core/cuda_runtime/cuda_runtime_components.h"

#include "core/paths/share_dir.h"
#include "core/platform/runtime_library.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace dikto {
namespace {

// CTranslate2 offers only a C++ interface. These functions take an enum and an int and return
// a bool or an int, so they can be resolved by their Itanium-mangled names without its headers.
// Device is `enum class Device { CPU, CUDA }`.
constexpr int CUDA_DEVICE = 1;
using DeviceCountFn = int (*)(int device);
using MayUseFn = bool (*)(int device, int device_index);

struct Ctranslate2Api {
    DeviceCountFn get_device_count = nullptr;
    MayUseFn mayiuse_float16 = nullptr;
    MayUseFn mayiuse_bfloat16 = nullptr;
    MayUseFn mayiuse_int8 = nullptr;
    MayUseFn mayiuse_int16 = nullptr;

    explicit Ctranslate2Api(const platform::RuntimeLibrary &library) {
        library.resolve("_ZN11ctranslate216get_device_countENS_6DeviceE", get_device_count);
        library.resolve("_ZN11ctranslate215mayiuse_float16ENS_6DeviceEi", mayiuse_float16);
        library.resolve("_ZN11ctranslate216mayiuse_bfloat16ENS_6DeviceEi", mayiuse_bfloat16);
        library.resolve("_ZN11ctranslate212mayiuse_int8ENS_6DeviceEi", mayiuse_int8);
        library.resolve("_ZN11ctranslate213mayiuse_int16ENS_6DeviceEi", mayiuse_int16);
    }

    // The compute types CTranslate2 accepts on the first CUDA device, derived from what the
    // device can do in the same way CTranslate2's own bindings list them.
    QStringList cuda_compute_types() const {
        const bool float16 = mayiuse_float16(CUDA_DEVICE, 0);
        const bool bfloat16 = mayiuse_bfloat16(CUDA_DEVICE, 0);
        const bool int8 = mayiuse_int8(CUDA_DEVICE, 0);
        QStringList types{QStringLiteral("float32")};
        if (float16) {
            types << QStringLiteral("float16");
        }
        if (bfloat16) {
            types << QStringLiteral("bfloat16");
        }
        if (int8) {
            types << QStringLiteral("int8") << QStringLiteral("int8_float32");
            if (float16) {
                types << QStringLiteral("int8_float16");
            }
            if (bfloat16) {
                types << QStringLiteral("int8_bfloat16");
            }
        }
        if (mayiuse_int16(CUDA_DEVICE, 0)) {
            types << QStringLiteral("int16");
        }
        types.sort();
        return types;
    }
};

Ctranslate2CudaReport failed_report(const QString &detail) {
    Ctranslate2CudaReport report;
    report.detail = detail;
    return report;
}

}  // namespace

std::optional<QString> installed_component(const QString &file_name) {
    for (const std::string &candidate :
         paths::private_library_candidates(file_name.toStdString())) {
        if (QFileInfo::exists(QString::fromStdString(candidate))) {
            return QString::fromStdString(candidate);
        }
    }
    return std::nullopt;
}

Ctranslate2CudaReport ask_ctranslate2_about_cuda(const QString &library_path) {
    std::unique_ptr<platform::RuntimeLibrary> library;
    std::optional<Ctranslate2Api> api;
    try {
        // CUDA keeps global state once initialised, so the library stays loaded.
        library = platform::RuntimeLibrary::open({library_path.toStdString()},
                                                 platform::RuntimeLibrary::Residency::UntilExit);
        api.emplace(*library);
    } catch (const std::exception &error) {
        return failed_report(QStringLiteral("CTranslate2 import failed: ") +
                             QString::fromUtf8(error.what()));
    }
    try {
        const int device_count = api->get_device_count(CUDA_DEVICE);
        // Without a device there is nothing to ask the capability questions about.
        Ctranslate2CudaReport report;
        report.device_count = device_count;
        if (device_count > 0) {
            report.compute_types = api->cuda_compute_types();
        }
        return report;
    } catch (const std::exception &error) {
        return failed_report(QStringLiteral("CTranslate2 CUDA probe failed: ") +
                             QString::fromUtf8(error.what()));
    } catch (...) {
        return failed_report(QStringLiteral("CTranslate2 CUDA probe failed: unknown error"));
    }
}

}  // namespace dikto
