// SPDX-License-Identifier: MIT
// How long the models page waits on the GUI thread for its rows: the whole built-in catalogue,
// each model checked on disk, two of them with download progress. It must stay well under 2 ms so
// that progress updates never stall the window.
// Run: build/bin/models_rows_bench
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "core/models/catalog_loader.h"
#include "core/models/download_manager.h"
#include "core/models/model_registry.h"
#include "core/models/models_controller.h"
#include "core/settings/settings_service.h"
#include "tests/support/temp_home.h"

namespace {

using namespace dikto;
using namespace dikto::models;

ModelsEnvironment quiet_machine() {
    ModelsEnvironment environment;
    environment.probe_cuda = [] { return CudaRuntimeStatus{}; };
    environment.detect_gpu = [] { return GpuStatus{"none", "CPU only", ""}; };
    environment.sherpa_onnx_available = [] { return false; };
    environment.set_clipboard = [](const QString &) { return false; };
    return environment;
}

void BM_ModelsRows(benchmark::State &state) {
    const testing::TempHome home;
    SettingsService settings(home.path() + QStringLiteral("/config.json"));
    DownloadManager downloads(models_dir());
    const Catalog catalog = load_catalog_file(QStringLiteral(DIKTO_SOURCE_DIR "/data/models.json"));
    ModelsController controller(&settings, &downloads, QStringLiteral("sv"), catalog,
                                quiet_machine());
    for (const std::size_t index : {std::size_t{0}, catalog.models.size() / 2}) {
        emit downloads.stateChanged(catalog.models[index].id, QStringLiteral("downloading"), {});
        emit downloads.progressChanged(catalog.models[index].id, 3'400'000, 10'000'000);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(controller.rows());
    }
    state.counters["models"] = static_cast<double>(catalog.models.size());
}
BENCHMARK(BM_ModelsRows)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
