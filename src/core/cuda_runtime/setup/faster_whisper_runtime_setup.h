// SPDX-License-Identifier: MIT
#pragma once

#include "core/cuda_runtime/setup/runtime_pins.h"

#include <QLockFile>
#include <QString>
#include <QTextStream>

#include <optional>
#include <vector>

namespace dikto {

// What dikto-gpu-setup works with.
struct RuntimeSetupPlan {
    QString runtime_dir;   // the environment the faster-whisper worker runs in
    QString pin_file;      // versions and SHA-256 digests of every distribution it holds
    QString python;        // the interpreter that creates it; empty when none was found
    QString wheel_folder;  // install only from these wheels; empty: the Python Package Index
};

// The exit status of each command.
enum class SetupResult { done = 0, failed = 1, refused = 3 };

// Creates, reports and removes the faster-whisper runtime: a Python environment holding exactly
// the pinned distributions, installed by pip with every digest checked. A new or changed runtime
// is built beside the live one and swapped in only when complete, so a failed or interrupted
// install leaves the previous runtime as it was. Reports go to `out`, problems with a hint to
// `err`.
class FasterWhisperRuntimeSetup {
public:
    FasterWhisperRuntimeSetup(RuntimeSetupPlan plan, QTextStream &out, QTextStream &err);

    // Refuses without an NVIDIA driver, a usable Python or write access to the runtime's
    // folder; does nothing when the runtime already holds every pin.
    SetupResult install();
    // Done when the runtime holds every pin; failed otherwise. Also tells what the CUDA check
    // finds.
    SetupResult status();
    // Done when nothing is left, also when nothing was there.
    SetupResult remove();

private:
    SetupResult refuse(const QString &problem, const QString &hint);
    SetupResult fail(const QString &problem, const QString &hint);
    // The pin file's distributions; nothing, with the reason reported, when it is unreadable.
    std::optional<std::vector<PinnedDistribution>> read_pins();
    // Locks out a second dikto-gpu-setup working on the same runtime; refuses when one is.
    bool take(QLockFile &lock);
    bool driver_present();
    bool python_can_create_environments();
    bool build_environment(const QString &dir);
    bool swap_in(const QString &built);
    void report_cuda();

    RuntimeSetupPlan plan_;
    QTextStream &out_;
    QTextStream &err_;
};

}  // namespace dikto
