// SPDX-License-Identifier: MIT
#include "core/cuda_runtime/setup/faster_whisper_runtime_setup.h"

#include "core/cuda_runtime/cuda_runtime_components.h"
#include "core/cuda_runtime/nvidia_smi_query.h"
#include "core/cuda_runtime/probe_cuda_runtime.h"
#include "core/cuda_runtime/setup/runtime_pins.h"
#include "core/gpu/detect_gpu.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>

#include <stdexcept>

namespace dikto {
namespace {

const QString INSTALL_COMMAND = QStringLiteral("dikto-gpu-setup install");
// A runtime being built, and the previous one while the new one takes its place. Neither name is
// one the worker looks for.
const QString BUILDING_SUFFIX = QStringLiteral(".partial");
const QString REPLACED_SUFFIX = QStringLiteral(".old");

// Runs a child with its output on our own, so that pip's progress reaches the terminal. No time
// limit: large wheels on a slow line take what they take, and Ctrl-C ends both.
bool run_forwarded(const QString &program, const QStringList &arguments,
                   const QString &working_dir) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.setWorkingDirectory(working_dir);
    child.start(program, arguments);
    if (!child.waitForStarted() || !child.waitForFinished(-1)) {
        return false;
    }
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

// Runs a short check quietly; true when it exits with 0.
bool quietly_succeeds(const QString &program, const QStringList &arguments,
                      const QString &working_dir) {
    QProcess child;
    child.setWorkingDirectory(working_dir);
    child.start(program, arguments);
    if (!child.waitForStarted() || !child.waitForFinished(60'000)) {
        child.kill();
        child.waitForFinished();
        return false;
    }
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

bool remove_tree(const QString &path) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        return true;
    }
    return info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
}

QString parent_of(const QString &path) {
    return QFileInfo(path).absolutePath();
}

}  // namespace

FasterWhisperRuntimeSetup::FasterWhisperRuntimeSetup(RuntimeSetupPlan plan, QTextStream &out,
                                                     QTextStream &err)
    : plan_(std::move(plan)), out_(out), err_(err) {}

SetupResult FasterWhisperRuntimeSetup::refuse(const QString &problem, const QString &hint) {
    err_ << "dikto-gpu-setup: " << problem << "\n" << hint << "\n";
    err_.flush();
    return SetupResult::refused;
}

SetupResult FasterWhisperRuntimeSetup::fail(const QString &problem, const QString &hint) {
    err_ << "dikto-gpu-setup: " << problem << "\n" << hint << "\n";
    err_.flush();
    return SetupResult::failed;
}

std::optional<std::vector<PinnedDistribution>> FasterWhisperRuntimeSetup::read_pins() {
    try {
        return read_pin_file(plan_.pin_file);
    } catch (const std::runtime_error &error) {
        fail(QString::fromStdString(error.what()),
             QStringLiteral("The pin file comes with dikto; reinstall the dikto package."));
        return std::nullopt;
    }
}

bool FasterWhisperRuntimeSetup::take(QLockFile &lock) {
    if (lock.tryLock(0)) {
        return true;
    }
    refuse(QStringLiteral("another dikto-gpu-setup is working on %1.").arg(plan_.runtime_dir),
           QStringLiteral("Wait for it to finish, then run this again."));
    return false;
}

bool FasterWhisperRuntimeSetup::driver_present() {
    const NvidiaSmiReport driver = query_nvidia_smi(GPU_QUERY_TIMEOUT);
    if (driver.found && !driver.gpu_names.isEmpty()) {
        out_ << "NVIDIA driver "
             << driver.driver_version.value_or(QStringLiteral("(version unknown)")) << ": "
             << driver.gpu_names.join(QStringLiteral(", ")) << "\n";
        out_.flush();
        return true;
    }
    refuse(driver.found ? QStringLiteral("nvidia-smi lists no NVIDIA GPU: %1").arg(driver.detail)
                        : QStringLiteral("no NVIDIA driver: nvidia-smi was not found."),
           QStringLiteral("Install the NVIDIA driver through your distribution (on Debian: the "
                          "nvidia-driver package from the non-free component), restart, and run "
                          "this again. dikto-gpu-setup never installs or changes drivers."));
    return false;
}

bool FasterWhisperRuntimeSetup::python_can_create_environments() {
    if (plan_.python.isEmpty()) {
        refuse(QStringLiteral("python3 was not found."),
               QStringLiteral("Install python3 and python3-venv (sudo apt install python3-venv) "
                              "and run this again."));
        return false;
    }
    if (!quietly_succeeds(
            plan_.python,
            {QStringLiteral("-I"), QStringLiteral("-c"), QStringLiteral("import ensurepip, venv")},
            parent_of(plan_.runtime_dir))) {
        refuse(QStringLiteral("%1 cannot create Python environments: its venv and ensurepip "
                              "modules are missing.")
                   .arg(plan_.python),
               QStringLiteral("Install python3-venv (sudo apt install python3-venv) and run this "
                              "again."));
        return false;
    }
    return true;
}

bool FasterWhisperRuntimeSetup::build_environment(const QString &dir) {
    const QString work = parent_of(dir);
    out_ << "Creating the Python environment in " << dir << "\n";
    out_.flush();
    if (!run_forwarded(plan_.python,
                       {QStringLiteral("-I"), QStringLiteral("-m"), QStringLiteral("venv"), dir},
                       work)) {
        fail(QStringLiteral("%1 could not create the environment %2.").arg(plan_.python, dir),
             QStringLiteral("Python's message is above; make sure python3-venv is installed."));
        return false;
    }
    QStringList pip = {QStringLiteral("-I"),
                       QStringLiteral("-m"),
                       QStringLiteral("pip"),
                       QStringLiteral("install"),
                       QStringLiteral("--disable-pip-version-check"),
                       QStringLiteral("--no-input"),
                       QStringLiteral("--no-cache-dir"),
                       QStringLiteral("--require-hashes"),
                       QStringLiteral("--only-binary=:all:"),
                       QStringLiteral("--requirement"),
                       plan_.pin_file};
    if (!plan_.wheel_folder.isEmpty()) {
        pip << QStringLiteral("--no-index") << QStringLiteral("--find-links") << plan_.wheel_folder;
    }
    out_ << "Installing the pinned distributions of " << plan_.pin_file << "\n";
    out_.flush();
    const QString interpreter = faster_whisper_runtime_in(dir).interpreter;
    if (!run_forwarded(interpreter, pip, work)) {
        fail(QStringLiteral("pip could not install the pinned distributions."),
             QStringLiteral("pip's message is above. A digest that does not match means the "
                            "download was altered or the wrong file was offered; nothing was "
                            "changed. Check the network connection (or the --find-links folder) "
                            "and run this again."));
        return false;
    }
    if (!quietly_succeeds(interpreter,
                          {QStringLiteral("-I"), QStringLiteral("-c"),
                           QStringLiteral("import faster_whisper, ctranslate2")},
                          work)) {
        fail(QStringLiteral("faster-whisper was installed but does not import."),
             QStringLiteral("Run '%1 -I -c \"import faster_whisper\"' to see why.")
                 .arg(interpreter));
        return false;
    }
    return true;
}

bool FasterWhisperRuntimeSetup::swap_in(const QString &built) {
    const QString replaced = plan_.runtime_dir + REPLACED_SUFFIX;
    remove_tree(replaced);
    const bool had_runtime = QFileInfo::exists(plan_.runtime_dir);
    if (had_runtime && !QDir().rename(plan_.runtime_dir, replaced)) {
        fail(QStringLiteral("cannot move the previous runtime %1 aside.").arg(plan_.runtime_dir),
             QStringLiteral("Check the folder's permissions and run this again."));
        return false;
    }
    if (!QDir().rename(built, plan_.runtime_dir)) {
        if (had_runtime) {
            QDir().rename(replaced, plan_.runtime_dir);
        }
        fail(QStringLiteral("cannot move the new runtime into %1.").arg(plan_.runtime_dir),
             QStringLiteral("Check the folder's permissions and run this again."));
        return false;
    }
    remove_tree(replaced);
    return true;
}

void FasterWhisperRuntimeSetup::report_cuda() {
    const CudaRuntimeStatus cuda =
        probe_cuda_runtime(GPU_QUERY_TIMEOUT, faster_whisper_runtime_in(plan_.runtime_dir));
    out_ << "CUDA: " << cuda.state;
    if (cuda.cuda_ready()) {
        out_ << " (" << cuda.supported_compute_types.join(QStringLiteral(", ")) << ")";
    } else if (!cuda.detail.isEmpty()) {
        out_ << " — " << cuda.detail;
    }
    out_ << "\n" << cuda.action << "\n";
    out_.flush();
}

SetupResult FasterWhisperRuntimeSetup::install() {
    const std::optional<std::vector<PinnedDistribution>> pins = read_pins();
    if (!pins) {
        return SetupResult::failed;
    }
    if (!driver_present()) {
        return SetupResult::refused;
    }
    const QString folder = parent_of(plan_.runtime_dir);
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable()) {
        return refuse(QStringLiteral("cannot write to %1.").arg(folder),
                      QStringLiteral("The runtime is shared by every user of this computer; "
                                     "run: sudo %1")
                          .arg(INSTALL_COMMAND));
    }
    QLockFile lock(plan_.runtime_dir + QStringLiteral(".lock"));
    if (!take(lock)) {
        return SetupResult::refused;
    }
    const QStringList unmet = unmet_pins(*pins, installed_distributions(plan_.runtime_dir));
    if (QFileInfo(plan_.runtime_dir).isDir() && unmet.isEmpty()) {
        out_ << "The faster-whisper runtime in " << plan_.runtime_dir
             << " already holds every pinned distribution; nothing to do.\n";
        report_cuda();
        return SetupResult::done;
    }
    if (!python_can_create_environments()) {
        return SetupResult::refused;
    }
    const QString building = plan_.runtime_dir + BUILDING_SUFFIX;
    remove_tree(building);  // left by an interrupted install
    if (!build_environment(building)) {
        remove_tree(building);
        return SetupResult::failed;
    }
    if (!swap_in(building)) {
        remove_tree(building);
        return SetupResult::failed;
    }
    out_ << "Installed the faster-whisper runtime in " << plan_.runtime_dir << ".\n";
    report_cuda();
    return SetupResult::done;
}

SetupResult FasterWhisperRuntimeSetup::status() {
    out_ << "Runtime: " << plan_.runtime_dir << "\n";
    if (!QFileInfo(plan_.runtime_dir).isDir()) {
        out_ << "Not installed. Install it with: sudo " << INSTALL_COMMAND << "\n";
        out_.flush();
        return SetupResult::failed;
    }
    const std::optional<std::vector<PinnedDistribution>> pins = read_pins();
    if (!pins) {
        return SetupResult::failed;
    }
    const QStringList unmet = unmet_pins(*pins, installed_distributions(plan_.runtime_dir));
    if (unmet.isEmpty()) {
        out_ << "Every pinned distribution is installed (" << pins->size() << ").\n";
    } else {
        out_ << "Out of date; the pin file wants:\n  " << unmet.join(QStringLiteral("\n  "))
             << "\nUpdate it with: sudo " << INSTALL_COMMAND << "\n";
    }
    report_cuda();
    return unmet.isEmpty() ? SetupResult::done : SetupResult::failed;
}

SetupResult FasterWhisperRuntimeSetup::remove() {
    const QString folder = parent_of(plan_.runtime_dir);
    const QStringList leftovers = {plan_.runtime_dir, plan_.runtime_dir + BUILDING_SUFFIX,
                                   plan_.runtime_dir + REPLACED_SUFFIX};
    bool anything = false;
    for (const QString &path : leftovers) {
        anything = anything || QFileInfo::exists(path);
    }
    if (!anything) {
        out_ << "The faster-whisper runtime is not installed; nothing to remove.\n";
        out_.flush();
        return SetupResult::done;
    }
    if (!QFileInfo(folder).isWritable()) {
        return refuse(QStringLiteral("cannot write to %1.").arg(folder),
                      QStringLiteral("Run: sudo dikto-gpu-setup remove"));
    }
    QLockFile lock(plan_.runtime_dir + QStringLiteral(".lock"));
    if (!take(lock)) {
        return SetupResult::refused;
    }
    for (const QString &path : leftovers) {
        if (!remove_tree(path)) {
            return fail(QStringLiteral("could not remove all of %1.").arg(path),
                        QStringLiteral("Check the folder's permissions and run this again."));
        }
    }
    out_ << "Removed the faster-whisper runtime from " << plan_.runtime_dir << ".\n";
    out_.flush();
    return SetupResult::done;
}

}  // namespace dikto
