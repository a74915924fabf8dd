// SPDX-License-Identifier: MIT
// dikto-gpu-setup: installs, reports and removes the optional faster-whisper runtime with its
// NVIDIA CUDA libraries, from pinned and digest-checked wheels.
#include "core/cuda_runtime/cuda_runtime_components.h"
#include "core/cuda_runtime/setup/faster_whisper_runtime_setup.h"
#include "core/paths/share_dir.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int EXIT_USAGE = 2;

const char *const USAGE =
    "usage: dikto-gpu-setup install [--find-links FOLDER]\n"
    "       dikto-gpu-setup status\n"
    "       dikto-gpu-setup remove\n"
    "\n"
    "install     create or update the faster-whisper runtime with its CUDA libraries\n"
    "            (needs the NVIDIA driver; run it with sudo for an installed dikto)\n"
    "            --find-links FOLDER  take the wheels from FOLDER only, never from the network\n"
    "status      tell whether the runtime holds every pinned version and CUDA is usable\n"
    "remove      delete the runtime\n";

int usage_error() {
    std::fputs(USAGE, stderr);
    return EXIT_USAGE;
}

}  // namespace

int main(int argc, char *argv[]) {
    // The application object tells where the executable, and so the private folders, are.
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments == QStringList{QStringLiteral("--help")} ||
        arguments == QStringList{QStringLiteral("-h")}) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (arguments.isEmpty()) {
        return usage_error();
    }
    const QString command = arguments.takeFirst();
    dikto::RuntimeSetupPlan plan{
        .runtime_dir = dikto::faster_whisper_runtime_target(),
        .pin_file =
            dikto::paths::share_dir() + QStringLiteral("/data/gpu-runtime/faster-whisper-cuda.txt"),
        .python = QStandardPaths::findExecutable(QStringLiteral("python3")),
        .wheel_folder = {},
    };
    if (command == QLatin1String("install") && arguments.size() == 2 &&
        arguments[0] == QLatin1String("--find-links") && !arguments[1].isEmpty()) {
        plan.wheel_folder = arguments[1];
        arguments.clear();
    }
    if (!arguments.isEmpty()) {
        return usage_error();
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    dikto::FasterWhisperRuntimeSetup setup(plan, out, err);
    dikto::SetupResult result;
    if (command == QLatin1String("install")) {
        result = setup.install();
    } else if (command == QLatin1String("status")) {
        result = setup.status();
    } else if (command == QLatin1String("remove")) {
        result = setup.remove();
    } else {
        return usage_error();
    }
    return static_cast<int>(result);
}
