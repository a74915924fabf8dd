// SPDX-License-Identifier: MIT
// From a shortcut key press to a dictation that listens, with the X11 key listener, against the
// time the same key press takes to reach a bare XRecord client in the same run. Runs on an X
// display (scripts/bench.sh gives it a private one) with a virtual microphone and a generated
// model.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench_statistics.h"
#include "core/dictation/dictation_service.h"
#include "core/hotkeys/hotkey_manager.h"
#include "core/hotkeys/linux/x11_hotkey_backend.h"
#include "core/hotkeys/linux/xrecord_listener.h"
#include "core/models/catalog_loader.h"
#include "core/models/model_registry.h"
#include "core/settings/settings_service.h"
#include "core/state/app_controller.h"
#include "tests/support/app_process.h"
#include "tests/support/temp_home.h"
#include "tests/support/virtual_microphone.h"
#include "whisper_test_model.h"

namespace {

using namespace dikto;

constexpr int RUNS = 20;

using dikto::benchmarks::median;

}  // namespace

int main(int argc, char **argv) {
    testing::TempHome home;
    testing::VirtualMicrophone microphone;
    if (!microphone.running()) {
        std::fprintf(stderr, "shortcut_latency_bench: %s\n", qPrintable(microphone.error()));
        return 1;
    }
    QCoreApplication application(argc, argv);
    testing::install_random_test_model(models::models_dir(), models::user_catalog_path(),
                                       QStringLiteral("bench-tiny"), testing::ModelShape::Tiny);
    SettingsService settings{QString()};
    settings.setSoundCues(false);
    settings.setVadEnabled(false);
    AppController controller;
    DictationService dictation(&controller, &settings);
    HotkeyManager manager(&settings, HotkeyManager::Backends{new X11HotkeyBackend(
                                         settings.hotkeyToggle(), settings.hotkeyPtt())});
    QElapsedTimer clock;
    clock.start();
    qint64 toggled_ns = -1;
    QObject::connect(&manager, &HotkeyManager::toggleRequested,
                     [&] { toggled_ns = clock.nsecsElapsed(); });
    QObject::connect(&manager, &HotkeyManager::toggleRequested, &dictation,
                     &DictationService::toggle);
    if (!manager.start()) {
        std::fprintf(stderr, "shortcut_latency_bench: the X11 key listener did not start\n");
        return 1;
    }

    std::atomic<qint64> bare_seen_ns{-1};
    XRecordListener bare_client(
        [&](const QString &key) {
            if (key == QLatin1String("d")) {
                bare_seen_ns = clock.nsecsElapsed();
            }
        },
        [](const QString &) {});
    bare_client.start();
    qint64 listening_ns = -1;
    QObject::connect(&controller, &AppController::stateChanged, [&](const QString &state) {
        if (state == QLatin1String("listening")) {
            listening_ns = clock.nsecsElapsed();
        }
    });

    std::vector<double> bare_ms, dikto_ms, signal_ms;
    for (int run = 0; run < RUNS + 1; ++run) {
        bare_seen_ns = -1;
        listening_ns = -1;
        QProcess xdotool;
        const qint64 pressed_ns = clock.nsecsElapsed();
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), settings.hotkeyToggle()});
        // An event loop, not polling, so that the times are not rounded up to a polling step.
        QEventLoop loop;
        QObject::connect(&controller, &AppController::stateChanged, &loop, &QEventLoop::quit);
        QTimer::singleShot(std::chrono::seconds(10), &loop, &QEventLoop::quit);
        loop.exec();
        const bool listened = listening_ns >= 0;
        xdotool.waitForFinished();
        if (!listened || bare_seen_ns < 0) {
            std::fprintf(stderr, "shortcut_latency_bench: run %d never listened\n", run);
            return 1;
        }
        if (run > 0) {  // the first run loads the model and opens the device
            bare_ms.push_back((bare_seen_ns - pressed_ns) / 1e6);
            dikto_ms.push_back((listening_ns - pressed_ns) / 1e6);
            signal_ms.push_back((toggled_ns - pressed_ns) / 1e6);
        }
        dictation.stopListening();
        testing::wait_until([&] { return controller.state() == QLatin1String("idle"); },
                            std::chrono::seconds(30));
    }
    bare_client.stop();
    manager.stop();
    dictation.shutdown();

    const double bare = median(bare_ms);
    const double dikto = median(dikto_ms);
    const double signal = median(signal_ms);
    std::printf("from starting `xdotool key`, median of %d:\n", RUNS);
    std::printf("  a bare XRecord client sees the key:     %.1f ms\n", bare);
    std::printf("  the shortcut reaches the GUI thread:    %.1f ms (ratio %.2f)\n", signal,
                signal / bare);
    std::printf(
        "  the dictation listens (microphone open): %.1f ms (ratio %.2f, %.1f ms after the "
        "bare client)\n",
        dikto, dikto / bare, dikto - bare);
    std::printf("target: listening within 1.5 x the bare client and 50 ms -> %s\n",
                dikto / bare < 1.5 && dikto < 50 ? "met" : "NOT met");
    return 0;
}
