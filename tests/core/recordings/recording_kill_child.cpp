// SPDX-License-Identifier: MIT
// Usage: recording_kill_child <recordings folder> <seconds>
// Keeps one recording while feeding it, in real time, 20 ms blocks of a known ramp, and after
// each block prints "captured <samples>" on standard output. The test kills it at random moments.
#include "core/audio/audio_recorder.h"
#include "core/recordings/recording_keeper.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace {

constexpr std::size_t BLOCK = 320;

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fputs("usage: recording_kill_child <folder> <seconds>\n", stderr);
        return 2;
    }
    dikto::recordings::RecordingKeeper keeper(QString::fromLocal8Bit(argv[1]));
    dikto::audio::AudioRecorder recorder;
    const QString id = keeper.begin(&recorder);
    if (id.isEmpty()) {
        return 1;
    }
    const std::size_t planned = static_cast<std::size_t>(std::atof(argv[2]) * 16000);
    std::size_t captured = 0;
    QTimer feeder;
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        dikto::audio::Samples block(BLOCK);
        for (std::size_t index = 0; index < BLOCK; ++index) {
            block[index] = static_cast<float>((captured + index) % 200) / 400.0F;
        }
        recorder.feed(block, 16000);
        captured += BLOCK;
        std::printf("captured %zu\n", captured);
        std::fflush(stdout);
        if (captured >= planned) {
            feeder.stop();
            keeper.end_capture(id);
            QTimer::singleShot(500, &application, &QCoreApplication::quit);
        }
    });
    feeder.start(20);
    return application.exec();
}
