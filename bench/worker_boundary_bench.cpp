// SPDX-License-Identifier: MIT
// Cost of the process boundary of the optional engines: 100 transcriptions of 5 s of audio by a
// fake runtime that answers at once, against the same work done in the application's process.
// The kept-loaded faster-whisper worker (the application's own worker program, run by python3
// with stand-ins for faster-whisper and numpy) pays for writing the samples, one request and
// answer round trip and the JSON parsing; the one-shot external engine also starts a process per
// call. Target: under 20 ms per call for the kept-loaded worker.

#include "core/cuda_runtime/cuda_runtime_status.h"
#include "core/engines/segment.h"
#include "core/engines/workers/external_nvidia_engine.h"
#include "core/engines/workers/faster_whisper_engine.h"
#include "core/models/model_registry.h"
#include "tests/support/temp_home.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int CALLS = 100;
constexpr std::size_t FIVE_SECONDS = 5 * 16'000;

using Clock = std::chrono::steady_clock;

void write_file(const QString &path, const QByteArray &contents) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(contents);
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// What the fake runtime does with the audio, done here in the process instead.
dikto::engines::TranscribeResult answer_at_once(std::span<const float> audio) {
    dikto::engines::TranscribeResult result;
    result.segments.push_back({QStringLiteral("%1 samples").arg(audio.size()), 0,
                               static_cast<std::int64_t>(audio.size() / 16)});
    result.language = QStringLiteral("en");
    return result;
}

struct Timing {
    double median_ms;
    double mean_ms;
};

Timing time_calls(const std::function<void()> &call) {
    std::vector<double> took;
    for (int index = 0; index < CALLS; ++index) {
        const auto start = Clock::now();
        call();
        took.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(took.begin(), took.end());
    double total = 0;
    for (double value : took) {
        total += value;
    }
    return {took[took.size() / 2], total / took.size()};
}

void report(const char *label, const Timing &timing, const Timing &baseline) {
    std::printf("%-44s median %7.3f ms  mean %7.3f ms  overhead %7.3f ms per call\n", label,
                timing.median_ms, timing.mean_ms, timing.median_ms - baseline.median_ms);
}

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        std::fprintf(stderr, "python3 is needed for the fake runtime\n");
        return 1;
    }
    const std::vector<float> audio(FIVE_SECONDS, 0.25F);

    const Timing in_process = time_calls([&] { answer_at_once(audio); });
    std::printf("%-44s median %7.3f ms  mean %7.3f ms\n", "in process", in_process.median_ms,
                in_process.mean_ms);

    // Kept-loaded faster-whisper worker.
    QTemporaryDir runtime;
    QTemporaryDir model;
    const QString packages = runtime.path() + QStringLiteral("/lib/python3.11/site-packages");
    write_file(packages + QStringLiteral("/faster_whisper/__init__.py"),
               "from collections import namedtuple\n"
               "Segment = namedtuple('Segment', 'start end text')\n"
               "Info = namedtuple('Info', 'language')\n"
               "class WhisperModel:\n"
               "    def __init__(self, *args, **kwargs):\n"
               "        pass\n"
               "    def transcribe(self, samples, language, beam_size):\n"
               "        return iter([Segment(0.0, len(samples) / 16000, f'{len(samples)} "
               "samples')]), Info('en')\n");
    write_file(packages + QStringLiteral("/numpy/__init__.py"),
               "import array\n"
               "float32 = 'float32'\n"
               "def fromfile(path, dtype):\n"
               "    values = array.array('f')\n"
               "    with open(path, 'rb') as source:\n"
               "        values.frombytes(source.read())\n"
               "    return values\n");
    write_file(runtime.path() + QStringLiteral("/bin/python"),
               "#!/bin/sh\nPYTHONDONTWRITEBYTECODE=1 PYTHONPATH='" + packages.toUtf8() +
                   "' exec '" + python.toUtf8() + "' \"$@\"\n");
    write_file(model.filePath(QStringLiteral("model.bin")), "weights");
    dikto::engines::FasterWhisperEngine kept(model.path(), 0, QStringLiteral("cpu"),
                                             dikto::faster_whisper_runtime_in(runtime.path()),
                                             [] { return dikto::CudaRuntimeStatus{}; });
    kept.load();
    report("kept-loaded faster-whisper worker", time_calls([&] { kept.transcribe(audio); }),
           in_process);
    kept.unload();

    // One-shot external engine: a process per call that answers at once.
    dikto::testing::TempHome home;
    dikto::models::CatalogModel parakeet;
    parakeet.id = QStringLiteral("parakeet-bench");
    parakeet.engine = QStringLiteral("parakeet");
    parakeet.downloadable = false;
    write_file(dikto::models::external_runtime_python(parakeet),
               "#!/bin/sh\necho '{\"text\": \"answered\"}'\n");
    dikto::engines::ParakeetEngine one_shot(parakeet);
    one_shot.load();
    report("one-shot worker (process started per call)",
           time_calls([&] { one_shot.transcribe(audio); }), in_process);
    return 0;
}
