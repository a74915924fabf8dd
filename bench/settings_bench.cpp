// How long a settings change costs on the GUI thread (a full save, flushed to disk) and how long
// the start-up load takes. Run: build/bin/settings_bench
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/settings/settings_file.h"
#include "core/settings/settings_json.h"

namespace {

using namespace dikto::settings;

Settings typical_record() {
    Settings settings;
    settings.theme = "dark";
    settings.recording_save_dir = "/home/\xc3\xa5sa/Inspelningar";
    settings.language_models = {{"sv", "kb-whisper-small"}, {"en", "base.en"}, {"ml", "large-v3"}};
    settings.proofread_custom_prompt = std::string(400, 'p');
    return settings;
}

std::filesystem::path bench_file() {
    return std::filesystem::temp_directory_path() / "dikto-settings-bench" / "config.json";
}

void BM_SaveSettings(benchmark::State &state) {
    Settings settings = typical_record();
    for (auto _ : state) {
        settings.silence_autostop_seconds += 0.5;
        save_settings(settings, bench_file());
    }
}
BENCHMARK(BM_SaveSettings);

void BM_LoadSettings(benchmark::State &state) {
    save_settings(typical_record(), bench_file());
    for (auto _ : state) {
        benchmark::DoNotOptimize(load_settings(bench_file()));
    }
}
BENCHMARK(BM_LoadSettings);

void BM_SerialiseSettings(benchmark::State &state) {
    const Settings settings = typical_record();
    for (auto _ : state) {
        benchmark::DoNotOptimize(settings_to_json(settings));
    }
}
BENCHMARK(BM_SerialiseSettings);

}  // namespace

BENCHMARK_MAIN();
