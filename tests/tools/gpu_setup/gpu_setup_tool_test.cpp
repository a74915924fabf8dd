// SPDX-License-Identifier: MIT
// dikto-gpu-setup in an installation of its own, installing stand-in wheels with the real pip,
// offline and with every digest checked.
#include "core/cuda_runtime/cuda_runtime_components.h"
#include "core/cuda_runtime/setup/runtime_pins.h"
#include "tests/support/app_process.h"
#include "tests/support/fake_commands.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dikto {
namespace {

using namespace std::chrono_literals;

const QString ONE_GPU = QStringLiteral("printf 'NVIDIA T4, 535.1\\n'");

QString sha256_of(const QString &path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromLatin1(
        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
}

void write_file(const QString &path, const QByteArray &contents) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(contents);
}

// A copy of the tool laid out as an installation (bin/, share/dikto/data/, lib/dikto/), a folder
// of stand-in wheels, and a search path whose nvidia-smi the test chooses.
class GpuSetupToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty() || testing::run_program(python, {"-I", "-c", "import ensurepip, venv"},
                                                     20s, QProcessEnvironment::systemEnvironment())
                                        .exit_code != 0) {
            GTEST_SKIP() << "python3 with its venv module (python3-venv) is missing";
        }
        tool_ = prefix_.filePath(QStringLiteral("bin/dikto-gpu-setup"));
        QDir().mkpath(QFileInfo(tool_).path());
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("DIKTO_GPU_SETUP"), tool_));
        const testing::CommandResult made = testing::run_program(
            python, {qEnvironmentVariable("DIKTO_STANDIN_WHEELS"), wheels_.path()}, 20s,
            QProcessEnvironment::systemEnvironment());
        ASSERT_EQ(made.exit_code, 0) << made.standard_error.toStdString();
    }

    QString runtime() const {
        return prefix_.filePath(QStringLiteral("lib/dikto/faster-whisper-venv"));
    }

    QString pin(const QString &distribution, const QString &version, const QString &wheel,
                const QString &digest = {}) const {
        return QStringLiteral("%1==%2 \\\n    --hash=sha256:%3\n")
            .arg(distribution, version,
                 digest.isEmpty() ? sha256_of(wheels_.filePath(wheel)) : digest);
    }
    QString ctranslate2_pin() const {
        return pin("ctranslate2", "4.5.0", "ctranslate2-4.5.0-py3-none-any.whl");
    }
    QString faster_whisper_pin(const QString &version, const QString &digest = {}) const {
        return pin("faster-whisper", version, "faster_whisper-" + version + "-py3-none-any.whl",
                   digest);
    }

    void write_pins(const QString &pins) {
        write_file(prefix_.filePath(
                       QStringLiteral("share/dikto/data/gpu-runtime/faster-whisper-cuda.txt")),
                   "# stand-in wheels\n" + pins.toUtf8());
    }

    testing::CommandResult run(const QStringList &arguments, bool with_driver = true) {
        testing::FakeCommands &commands = with_driver ? with_driver_ : without_driver_;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"),
                           commands.path() + QLatin1Char(':') + environment.value("PATH"));
        QStringList full = arguments;
        if (arguments.value(0) == QLatin1String("install")) {
            full << QStringLiteral("--find-links") << wheels_.path();
        }
        return testing::run_program(tool_, full, 180s, environment);
    }

    std::map<QString, QString> installed() const { return installed_distributions(runtime()); }

    QTemporaryDir prefix_;
    QTemporaryDir wheels_;
    QString tool_;
    testing::FakeCommands with_driver_ = [] {
        testing::FakeCommands commands;
        commands.add(QStringLiteral("nvidia-smi"), ONE_GPU);
        return commands;
    }();
    testing::FakeCommands without_driver_;
};

#define EXPECT_RESULT(result, code)                                                       \
    EXPECT_EQ((result).exit_code, code) << (result).standard_output.toStdString() << "\n" \
                                        << (result).standard_error.toStdString()

TEST_F(GpuSetupToolTest, InstallsEveryPinOnceWhereTheWorkerLooksAndRemovesIt) {
    write_pins(faster_whisper_pin("1.1.1") + ctranslate2_pin());

    const testing::CommandResult first = run({"install"});
    EXPECT_RESULT(first, 0);
    EXPECT_EQ(installed().at("faster-whisper"), "1.1.1");
    EXPECT_EQ(installed().at("ctranslate2"), "4.5.0");
    const FasterWhisperRuntime found = faster_whisper_runtime_in(runtime());
    EXPECT_TRUE(found.faster_whisper_installed && found.ctranslate2_installed);
    // The CTranslate2 stand-in reports one CUDA device, asked inside the new runtime.
    EXPECT_TRUE(first.standard_output.contains("CUDA: ready (float16, int8_float16)"))
        << first.standard_output.toStdString();

    // A second install keeps the runtime as it is.
    write_file(runtime() + QStringLiteral("/kept"), "");
    const testing::CommandResult again = run({"install"});
    EXPECT_RESULT(again, 0);
    EXPECT_TRUE(again.standard_output.contains("nothing to do"));
    EXPECT_TRUE(QFileInfo::exists(runtime() + QStringLiteral("/kept")));
    EXPECT_RESULT(run({"status"}), 0);

    EXPECT_RESULT(run({"remove"}), 0);
    EXPECT_FALSE(QFileInfo::exists(runtime()));
    const testing::CommandResult nothing_left = run({"remove"});
    EXPECT_RESULT(nothing_left, 0);
    EXPECT_TRUE(nothing_left.standard_output.contains("nothing to remove"));
    const testing::CommandResult status = run({"status"});
    EXPECT_RESULT(status, 1);
    EXPECT_TRUE(status.standard_output.contains("sudo dikto-gpu-setup install"));
}

TEST_F(GpuSetupToolTest, RefusesWithoutAnNvidiaDriverAndCreatesNothing) {
    write_pins(faster_whisper_pin("1.1.1") + ctranslate2_pin());
    without_driver_.add(QStringLiteral("nvidia-smi"), QStringLiteral("exit 0"));
    testing::FakeCommands no_command;
    for (const bool listed_nothing : {true, false}) {
        SCOPED_TRACE(listed_nothing ? "nvidia-smi lists no GPU" : "no nvidia-smi");
        if (!listed_nothing) {
            QFile::remove(without_driver_.path() + QStringLiteral("/nvidia-smi"));
        }
        const testing::CommandResult refused = run({"install"}, false);
        EXPECT_RESULT(refused, 3);
        EXPECT_TRUE(refused.standard_error.contains("NVIDIA driver"));
        EXPECT_FALSE(QFileInfo::exists(runtime()));
        EXPECT_FALSE(QFileInfo::exists(runtime() + QStringLiteral(".partial")));
    }
}

// Whatever goes wrong while installing, the runtime in use stays as it was and nothing half-made
// is left beside it; the next correct pin file then updates it.
TEST_F(GpuSetupToolTest, AFailedUpdateLeavesTheRuntimeInUseAsItWas) {
    write_pins(faster_whisper_pin("1.1.0") + ctranslate2_pin());
    ASSERT_EQ(run({"install"}).exit_code, 0);
    write_file(runtime() + QStringLiteral("/kept"), "");

    const struct {
        const char *name;
        QString pins;
        const char *said;
    } cases[] = {
        {"a digest that does not match",
         faster_whisper_pin("1.1.1", QString(64, QLatin1Char('0'))) + ctranslate2_pin(), "HASHES"},
        {"a dependency left unpinned", faster_whisper_pin("1.1.1"), "ctranslate2"},
        {"a version range instead of a pin",
         QStringLiteral("faster-whisper>=1.1\n") + ctranslate2_pin(), "faster-whisper-cuda.txt:2"},
        {"a version that no wheel has",
         faster_whisper_pin("1.1.1").replace("1.1.1", "9.9.9") + ctranslate2_pin(), "9.9.9"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        write_pins(test.pins);
        const testing::CommandResult failed = run({"install"});
        EXPECT_RESULT(failed, 1);
        EXPECT_TRUE(failed.standard_error.contains(test.said))
            << failed.standard_error.toStdString();
        EXPECT_EQ(installed().at("faster-whisper"), "1.1.0");
        EXPECT_TRUE(QFileInfo::exists(runtime() + QStringLiteral("/kept")));
        EXPECT_FALSE(QFileInfo::exists(runtime() + QStringLiteral(".partial")));
    }

    write_pins(faster_whisper_pin("1.1.1") + ctranslate2_pin());
    const testing::CommandResult stale = run({"status"});
    EXPECT_RESULT(stale, 1);
    EXPECT_TRUE(stale.standard_output.contains("faster-whisper 1.1.1 (installed: 1.1.0)"));
    EXPECT_RESULT(run({"install"}), 0);
    EXPECT_EQ(installed().at("faster-whisper"), "1.1.1");
    EXPECT_FALSE(QFileInfo::exists(runtime() + QStringLiteral("/kept")));
    EXPECT_FALSE(QFileInfo::exists(runtime() + QStringLiteral(".old")));
    EXPECT_RESULT(run({"status"}), 0);
}

TEST_F(GpuSetupToolTest, AnyOtherCommandLinePrintsTheUsage) {
    for (const QStringList &arguments :
         {QStringList{}, QStringList{"frobnicate"}, QStringList{"status", "--find-links", "x"},
          QStringList{"remove", "now"}, QStringList{"--find-links", "x", "install"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const testing::CommandResult result = run(arguments);
        EXPECT_RESULT(result, 2);
        EXPECT_TRUE(result.standard_error.contains("usage: dikto-gpu-setup install"));
    }
    const testing::CommandResult help = run({"--help"});
    EXPECT_RESULT(help, 0);
    EXPECT_TRUE(help.standard_output.contains("--find-links FOLDER"));
    EXPECT_FALSE(QFileInfo::exists(runtime()));
}

// The pin file that ships holds one exact version of each distribution, with the engine's own
// and NVIDIA's libraries among them, in the form the installer accepts.
TEST(ShippedPinFileTest, PinsEachDistributionOnceWithTheCudaLibraries) {
    const std::vector<PinnedDistribution> pins =
        read_pin_file(qEnvironmentVariable("DIKTO_SHIPPED_PINS"));
    std::map<QString, QString> versions;
    for (const PinnedDistribution &pin : pins) {
        EXPECT_TRUE(versions.emplace(pin.name, pin.version).second) << pin.name.toStdString();
    }
    for (const char *needed :
         {"faster-whisper", "ctranslate2", "nvidia-cublas-cu12", "nvidia-cudnn-cu12"}) {
        EXPECT_TRUE(versions.contains(needed)) << needed;
    }
}

}  // namespace
}  // namespace dikto
