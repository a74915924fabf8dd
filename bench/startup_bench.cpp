// Start-up time until the first top-level window is mapped, and resident memory once idle, of
// dikto against a minimal Qt Quick window, measured alternately in one run on the current X
// display. Usage: startup_bench <dikto> <minimal_quick_window> [runs]
#include "tests/support/process_memory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>
#include "bench_statistics.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double startup_ms = 0;
    double rss_mib = 0;
};

// A returning user's start: the first-run guide, which downloads a model, was finished before.
void mark_first_run_done(const QTemporaryDir &home) {
    QDir().mkpath(home.path() + QStringLiteral("/config/dikto"));
    QFile config(home.path() + QStringLiteral("/config/dikto/config.json"));
    if (config.open(QIODevice::WriteOnly)) {
        config.write(R"({"onboarding_done": true})");
    }
}

// Starts the program and waits for a top-level window of it to be mapped. Each program keeps
// its home across runs, so that caches (such as compiled QML) are warm as on a user's machine.
Sample measure(Display *display, const QString &program, const QTemporaryDir &home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home.path() + QStringLiteral("/state"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("LOGNAME"),
                       QStringLiteral("bench-%1").arg(QCoreApplication::applicationPid()));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=/nonexistent"));

    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    const auto started = Clock::now();
    process.start(program, {});
    process.waitForStarted();

    Sample sample;
    for (bool mapped = false; !mapped;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect) {
            mapped = true;
        }
    }
    sample.startup_ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    QThread::sleep(3);
    sample.rss_mib = dikto::testing::status_memory_mib("VmRSS", process.processId());
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
    return sample;
}

using dikto::benchmarks::median;

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_bench <dikto> <minimal_quick_window> [runs]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 15;
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_bench: no X display\n");
        return 1;
    }
    std::vector<double> dikto_ms, dikto_mib, minimal_ms, minimal_mib;
    const QString dikto_program = QString::fromLocal8Bit(argv[1]);
    const QString minimal_program = QString::fromLocal8Bit(argv[2]);
    const QTemporaryDir dikto_home, minimal_home;
    mark_first_run_done(dikto_home);
    measure(display, minimal_program, minimal_home);  // warms the caches of both
    measure(display, dikto_program, dikto_home);
    for (int run = 0; run < runs; ++run) {
        const Sample dikto = measure(display, dikto_program, dikto_home);
        const Sample minimal = measure(display, minimal_program, minimal_home);
        dikto_ms.push_back(dikto.startup_ms);
        dikto_mib.push_back(dikto.rss_mib);
        minimal_ms.push_back(minimal.startup_ms);
        minimal_mib.push_back(minimal.rss_mib);
    }
    XCloseDisplay(display);

    const double startup_ratio = median(dikto_ms) / median(minimal_ms);
    const double memory_ratio = median(dikto_mib) / median(minimal_mib);
    std::printf(
        "start-up to window mapped (median of %d): dikto %.0f ms, minimal %.0f ms, ratio %.2f\n",
        runs, median(dikto_ms), median(minimal_ms), startup_ratio);
    std::printf(
        "resident memory when idle (median of %d): dikto %.1f MiB, minimal %.1f MiB, ratio %.2f\n",
        runs, median(dikto_mib), median(minimal_mib), memory_ratio);
    std::printf("target: both ratios at most 1.30 -> %s\n",
                startup_ratio <= 1.3 && memory_ratio <= 1.3 ? "met" : "NOT met");
    return 0;
}
