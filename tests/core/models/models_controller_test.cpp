// SPDX-License-Identifier: MIT
#include "core/models/models_controller.h"

#include "core/cuda_runtime/nvidia_setup_command.h"
#include "core/models/catalog_loader.h"
#include "core/models/download_manager.h"
#include "core/models/model_registry.h"
#include "core/settings/settings_service.h"
#include "model_server.h"
#include "tests/support/app_process.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_home.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <future>

#include <algorithm>
#include <atomic>
#include <memory>

namespace dikto::models {
namespace {

CatalogModel entry(const QString &id, QStringList languages, qint64 size_bytes) {
    CatalogModel model;
    model.id = id;
    model.name = id;
    model.engine = QStringLiteral("whisper");
    model.languages = std::move(languages);
    model.url = QStringLiteral("https://models.invalid/") + id + QStringLiteral(".bin");
    model.sha256 = QString(64, QLatin1Char('a'));
    model.size_bytes = size_bytes;
    return model;
}

CatalogModel external(const QString &id) {
    CatalogModel model = entry(id, {QStringLiteral("en")}, 1000);
    model.engine = QStringLiteral("parakeet");
    model.downloadable = false;
    return model;
}

QVariantMap row_of(const ModelsController &controller, const QString &id) {
    for (const QVariant &row : controller.rows()) {
        if (row.toMap().value(QStringLiteral("id")) == id) {
            return row.toMap();
        }
    }
    return {};
}

bool write_file(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class Models : public ::testing::Test {
protected:
    Models() {
        catalog_.models = {entry(QStringLiteral("multi-small"), {QStringLiteral("multi")}, 100),
                           entry(QStringLiteral("sv-small"), {QStringLiteral("sv")}, 100),
                           external(QStringLiteral("parakeet-en"))};
        CatalogModel nemotron = entry(QStringLiteral("nemotron-en"), {QStringLiteral("en")}, 100);
        nemotron.engine = QStringLiteral("nemotron");
        catalog_.models.push_back(nemotron);
        environment_.probe_cuda = [this] {
            ++cuda_probes_;
            return cuda_;
        };
        environment_.detect_gpu = [] { return GpuStatus{"none", "no GPU", ""}; };
        environment_.sherpa_onnx_available = [] { return false; };
        environment_.set_clipboard = [this](const QString &text) {
            clipboard_ = text;
            return true;
        };
    }

    std::unique_ptr<ModelsController> make() {
        return std::make_unique<ModelsController>(&settings_, &downloads_, QStringLiteral("en"),
                                                  catalog_, environment_);
    }
    // A controller whose first probes have answered.
    std::unique_ptr<ModelsController> make_probed() {
        auto controller = make();
        EXPECT_TRUE(testing::wait_until([&] { return !controller->accelerationChecking(); }));
        return controller;
    }
    QString models_dir() const { return models::models_dir(settings_.models_dir_value()); }
    QString path_of(const QString &id) const {
        return model_path(*catalog_.by_id(id), models_dir());
    }

    testing::TempHome home_;
    SettingsService settings_{home_.path() + QStringLiteral("/config.json")};
    DownloadManager downloads_{models::models_dir()};
    Catalog catalog_;
    CudaRuntimeStatus cuda_;
    // Counted on the probe's worker thread too.
    std::atomic<int> cuda_probes_ = 0;
    QString clipboard_;
    ModelsEnvironment environment_;
};

TEST_F(Models, ProgressReportsAreDeduplicatedByMarker) {
    const auto controller = make();
    QSignalSpy changes(controller.get(), &ModelsController::progressChanged);
    const QString id = QStringLiteral("sv-small");
    emit downloads_.progressChanged(id, 3'400'000, 10'000'000);
    emit downloads_.progressChanged(id, 3'400'500, 10'000'000);  // same thousandth and MiB
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toString(), id);

    QVariantMap row = row_of(*controller, id);
    EXPECT_DOUBLE_EQ(row.value("progressReceivedMb").toDouble(), 3.4);
    EXPECT_DOUBLE_EQ(row.value("progressTotalMb").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(row.value("progressPercent").toDouble(), 34.0);
    EXPECT_TRUE(row.value("progressKnown").toBool());

    emit downloads_.progressChanged(id, 3'410'000, 10'000'000);  // next thousandth
    emit downloads_.progressChanged(id, 5'000'000, 0);           // next mebibyte, total unknown
    EXPECT_EQ(changes.count(), 3);
    row = row_of(*controller, id);
    EXPECT_DOUBLE_EQ(row.value("progress").toDouble(), 0.0);
    EXPECT_FALSE(row.value("progressKnown").toBool());
}

TEST_F(Models, EndStatesMarkTheRowAndDropItsProgress) {
    struct Case {
        QString state;
        QString detail;
        QString text;
        bool failed;
    };
    const std::vector<Case> cases = {
        {"failed", "sha256 mismatch — downloaded file deleted",
         "failed: sha256 mismatch — downloaded file deleted", true},
        {"canceled", "", "canceled", true},
        {"done", "", "done", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state.toStdString());
        const auto controller = make();
        QSignalSpy rows(controller.get(), &ModelsController::rowsChanged);
        const QString id = QStringLiteral("sv-small");
        emit downloads_.stateChanged(id, QStringLiteral("downloading"), {});
        emit downloads_.progressChanged(id, 50, 100);
        EXPECT_TRUE(row_of(*controller, id).value("downloading").toBool());

        emit downloads_.stateChanged(id, c.state, c.detail);
        EXPECT_EQ(rows.count(), 2);
        const QVariantMap row = row_of(*controller, id);
        EXPECT_EQ(row.value("state").toString(), c.text);
        EXPECT_EQ(row.value("failed").toBool(), c.failed);
        EXPECT_FALSE(row.value("downloading").toBool());
        EXPECT_DOUBLE_EQ(row.value("progress").toDouble(), 0.0);

        // The old marker went with the progress, so the same report is announced again.
        QSignalSpy progress(controller.get(), &ModelsController::progressChanged);
        emit downloads_.progressChanged(id, 50, 100);
        EXPECT_EQ(progress.count(), 1);
    }
}

TEST_F(Models, DownloadDoesNothingForModelsThatCannotBeFetched) {
    ASSERT_TRUE(write_file(path_of("sv-small"), QByteArray(100, 'x')));
    const auto controller = make();
    QSignalSpy rows(controller.get(), &ModelsController::rowsChanged);
    ASSERT_TRUE(row_of(*controller, "sv-small").value("installed").toBool());
    EXPECT_FALSE(row_of(*controller, "nemotron-en").value("dependencyHint").toString().isEmpty());

    for (const QString id : {"sv-small", "parakeet-en", "nemotron-en", "unknown"}) {
        controller->download(id);
    }
    EXPECT_EQ(rows.count(), 0);
    EXPECT_TRUE(downloads_.pending().isEmpty());

    // The same Nemotron model is fetched once its runtime is there.
    environment_.sherpa_onnx_available = [] { return true; };
    const auto with_runtime = make();
    QSignalSpy queued(with_runtime.get(), &ModelsController::rowsChanged);
    with_runtime->download("nemotron-en");
    EXPECT_GE(queued.count(), 1);
    EXPECT_EQ(row_of(*with_runtime, "nemotron-en").value("state"), "queued");
    EXPECT_TRUE(row_of(*with_runtime, "nemotron-en").value("downloading").toBool());
    downloads_.shutdown();
}

TEST_F(Models, TheBuiltInOptionalEnginesExplainTheirRuntimeAndAreNotFetched) {
    const QString source_dir = qEnvironmentVariable("DIKTO_SOURCE_DIR");
    catalog_ = load_catalog(home_.path() + QStringLiteral("/absent.user.json"),
                            source_dir + QStringLiteral("/data/models.json"));
    EXPECT_TRUE(catalog_.problems.isEmpty()) << catalog_.problems.join('\n').toStdString();
    const auto controller = make();
    QStringList engines;
    for (const CatalogModel &model : catalog_.models) {
        const QString hint = row_of(*controller, model.id).value("dependencyHint").toString();
        if (model.engine == QLatin1String("parakeet") || model.engine == QLatin1String("canary")) {
            EXPECT_EQ(hint,
                      "This model uses an optional local NVIDIA runtime. Install it under "
                      "your user account with:\n\n" +
                          nvidia_setup_command(model));
        } else if (model.engine == QLatin1String("nemotron")) {
            EXPECT_TRUE(hint.contains("sherpa-onnx")) << hint.toStdString();
        } else {
            continue;
        }
        engines << model.engine;
        controller->download(model.id);
    }
    engines.removeDuplicates();
    engines.sort();
    EXPECT_EQ(engines, QStringList({"canary", "nemotron", "parakeet"}));
    EXPECT_TRUE(downloads_.pending().isEmpty());
    downloads_.shutdown();
}

TEST_F(Models, AFinishedDownloadFillsOnlyTheEmptySupportedSlots) {
    struct Case {
        QString model;
        QString preset_sv;
        QString sv, en, ml;
    };
    const std::vector<Case> cases = {
        {"multi-small", "", "multi-small", "multi-small", "multi-small"},
        {"multi-small", "other", "other", "multi-small", "multi-small"},
        {"sv-small", "", "sv-small", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.model + " " + c.preset_sv).toStdString());
        for (const QString code : {"sv", "en", "ml"}) {
            settings_.set_language_model(code, {});
        }
        settings_.set_language_model("sv", c.preset_sv);
        const auto controller = make();
        QSignalSpy rows(controller.get(), &ModelsController::rowsChanged);
        emit downloads_.downloadFinished(c.model);
        // Once for the download, once for each slot it filled.
        const int filled = int(c.sv != c.preset_sv) + int(!c.en.isEmpty()) + int(!c.ml.isEmpty());
        EXPECT_EQ(rows.count(), 1 + filled);
        EXPECT_EQ(settings_.language_model_for("sv"), c.sv);
        EXPECT_EQ(settings_.language_model_for("en"), c.en);
        EXPECT_EQ(settings_.language_model_for("ml"), c.ml);
    }
}

TEST_F(Models, RemoveDeletesTheModelAndItsRecordOrTheExternalRuntime) {
    const CatalogModel model = *catalog_.by_id("sv-small");
    ASSERT_TRUE(write_file(path_of("sv-small"), QByteArray(100, 'x')));
    record_install(model, models_dir());
    const QString partial = path_of("sv-small") + QStringLiteral(".part");
    ASSERT_TRUE(write_file(partial, "half"));
    const CatalogModel parakeet = *catalog_.by_id("parakeet-en");
    ASSERT_TRUE(write_file(external_runtime_python(parakeet), "python"));
    settings_.set_language_model("sv", "sv-small");

    const auto controller = make();
    QSignalSpy rows(controller.get(), &ModelsController::rowsChanged);
    ASSERT_TRUE(row_of(*controller, "parakeet-en").value("installed").toBool());
    controller->remove("sv-small");
    controller->remove("parakeet-en");
    controller->remove("unknown");
    EXPECT_EQ(rows.count(), 3) << "the two removals and the Swedish slot they emptied";

    EXPECT_FALSE(QFileInfo::exists(path_of("sv-small")));
    EXPECT_FALSE(QFileInfo::exists(sidecar_path(model, models_dir())));
    EXPECT_TRUE(QFileInfo::exists(partial));
    EXPECT_FALSE(QFileInfo::exists(external_runtime_dir(parakeet)));
    EXPECT_TRUE(QFileInfo::exists(experimental_dir()));
    EXPECT_EQ(settings_.language_model_for("sv"), "") << "no model is left that knows Swedish";
    EXPECT_FALSE(row_of(*controller, "sv-small").value("installed").toBool());
    // An external model that is not installed explains how to install it.
    EXPECT_TRUE(row_of(*controller, "parakeet-en")
                    .value("dependencyHint")
                    .toString()
                    .startsWith("This model uses an optional local NVIDIA runtime."));
}

// Each dictation language offers the installed models that know it; removing the one in use
// hands the language to another or leaves it without.
TEST_F(Models, EachLanguageChoosesAmongTheInstalledModelsThatKnowIt) {
    for (const QString id : {"multi-small", "sv-small"}) {
        ASSERT_TRUE(write_file(path_of(id), QByteArray(100, 'x')));
        record_install(*catalog_.by_id(id), models_dir());
    }
    settings_.set_language_model("sv", "multi-small");
    settings_.set_language_model("en", "multi-small");
    const auto controller = make();
    const auto slot = [&](const QString &code) {
        for (const QVariant &entry : controller->languageSlots()) {
            if (entry.toMap().value("code") == code) {
                return entry.toMap();
            }
        }
        return QVariantMap();
    };
    const auto choices = [&](const QString &code) {
        QStringList ids;
        for (const QVariant &choice : slot(code).value("choices").toList()) {
            ids << choice.toMap().value("value").toString();
        }
        return ids;
    };
    EXPECT_EQ(choices("sv"), (QStringList{"multi-small", "sv-small"}));
    EXPECT_EQ(choices("en"), (QStringList{"multi-small"}));
    EXPECT_EQ(slot("ml").value("modelId"), "multi-small")
        << "without a choice, the model dictation falls back to";

    controller->assignLanguageModel("sv", "sv-small");
    controller->assignLanguageModel("en", "sv-small");  // a Swedish model cannot take English
    EXPECT_EQ(settings_.language_model_for("sv"), "sv-small");
    EXPECT_EQ(settings_.language_model_for("en"), "multi-small");

    controller->remove("sv-small");
    EXPECT_EQ(settings_.language_model_for("sv"), "multi-small");
    controller->remove("multi-small");
    for (const QString code : {"sv", "en", "ml"}) {
        EXPECT_EQ(settings_.language_model_for(code), "") << code.toStdString();
        EXPECT_TRUE(choices(code).isEmpty()) << code.toStdString();
    }
}

TEST_F(Models, RemoveRefusesTargetsOutsideTheirFolder) {
    const QString outside = home_.path() + QStringLiteral("/precious");
    ASSERT_TRUE(write_file(outside + QStringLiteral("/keep.bin"), "keep"));
    ASSERT_TRUE(write_file(home_.path() + QStringLiteral("/keep.installed.json"), "{}"));

    CatalogModel linked = entry("linked", {"en"}, 4);
    CatalogModel escaping_runtime = external("escaping");
    escaping_runtime.runtime = QStringLiteral("../../precious/x");
    ASSERT_TRUE(write_file(outside + QStringLiteral("/x-venv/bin/python"), "python"));
    catalog_.models = {linked, escaping_runtime, entry("..", {"en"}, 4),
                       entry(outside + QStringLiteral("/keep"), {"en"}, 4),
                       entry("../keep", {"en"}, 4)};
    QDir().mkpath(models_dir());
    ASSERT_TRUE(QFile::link(outside, model_path(linked, models_dir())));

    testing::LogCapture log("dikto.models");
    const auto controller = make();
    for (const CatalogModel &model : catalog_.models) {
        SCOPED_TRACE(model.id.toStdString());
        const std::size_t before = log.records().size();
        controller->remove(model.id);
        EXPECT_GT(log.records().size(), before);
        EXPECT_EQ(log.records().back().level, log::Level::Warning);
    }
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.bin")));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/x-venv/bin/python")));
    EXPECT_TRUE(QFileInfo::exists(home_.path() + QStringLiteral("/keep.installed.json")));
    EXPECT_TRUE(QFileInfo(model_path(linked, models_dir())).isSymLink());
}

TEST_F(Models, AccelerationTextsFollowTheProbes) {
    struct Case {
        const char *name;
        CudaRuntimeStatus cuda;
        GpuStatus gpu;
        bool helper;
        QString summary;
        QString kind;
        QString action_start;
    };
    CudaRuntimeStatus ready;
    ready.system = "Linux";
    ready.state = "ready";
    ready.gpu_names = {"RTX 4070"};
    ready.supported_compute_types = {"float16", "int8"};
    CudaRuntimeStatus missing = ready;
    missing.state = "cuda-extra-missing";
    CudaRuntimeStatus no_driver;
    no_driver.system = "Linux";
    no_driver.state = "driver-unavailable";
    CudaRuntimeStatus mac;
    mac.system = "Darwin";
    mac.state = "unsupported-platform";
    const GpuStatus none{"none", "no GPU acceleration detected — using CPU", "install drivers"};
    const std::vector<Case> cases = {
        {"ready", ready, none, false,
         "NVIDIA acceleration ready: RTX 4070 via CTranslate2 "
         "(float16, int8).",
         "cuda", "Choose a faster-whisper"},
        {"runtime missing, python there", missing, none, true,
         "NVIDIA GPU detected: RTX 4070. The optional Dikto CUDA runtime is not ready yet.", "none",
         "Copy the set-up command"},
        {"runtime missing, no python", missing, none, false,
         "NVIDIA GPU detected: RTX 4070. The optional Dikto CUDA runtime is not ready yet.", "none",
         "Install python3"},
        {"vulkan",
         no_driver,
         {"vulkan", "Vulkan-capable GPU detected", "build it"},
         true,
         "Vulkan GPU detected — build it",
         "vulkan",
         "Install the NVIDIA driver"},
        {"detected cuda without names",
         no_driver,
         {"cuda", "Quadro", ""},
         true,
         "NVIDIA GPU detected: Quadro",
         "none",
         "Install the NVIDIA driver"},
        {"nothing", no_driver, none, true,
         "no GPU acceleration detected — using CPU — install drivers", "none",
         "Install the NVIDIA driver"},
        {"nothing, no hint",
         no_driver,
         {"none", "CPU only", ""},
         true,
         "CPU only",
         "none",
         "Install the NVIDIA driver"},
        {"other system", mac, none, true,
         "no GPU acceleration detected — using CPU — install drivers", "none",
         "The guided NVIDIA accelerator"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        cuda_ = c.cuda;
        environment_.detect_gpu = [gpu = c.gpu] { return gpu; };
        environment_.python_available = c.helper;
        const auto controller = make_probed();
        EXPECT_EQ(controller->gpuSummary(), c.summary);
        EXPECT_EQ(controller->gpuKind(), c.kind);
        EXPECT_TRUE(controller->nvidiaAction().startsWith(c.action_start))
            << controller->nvidiaAction().toStdString();
        EXPECT_EQ(controller->nvidiaReady(), c.cuda.state == "ready");
        EXPECT_EQ(controller->nvidiaSetupAvailable(), c.helper);
    }
}

TEST_F(Models, RefreshAccelerationProbesAgainAndCopyUsesTheClipboard) {
    cuda_.system = "Linux";
    cuda_.state = "cuda-unavailable";
    cuda_.detail = "no device";
    const auto controller = make_probed();
    EXPECT_EQ(cuda_probes_, 1);
    EXPECT_EQ(controller->nvidiaState(), "cuda-unavailable");
    EXPECT_EQ(controller->nvidiaDetail(), "no device");

    cuda_.state = "ready";
    cuda_.detail.clear();
    QSignalSpy changes(controller.get(), &ModelsController::accelerationChanged);
    controller->refreshAcceleration();
    EXPECT_TRUE(controller->accelerationChecking()) << "the page shows that it is checking";
    controller->refreshAcceleration();  // a second press while checking starts nothing
    ASSERT_TRUE(testing::wait_until([&] { return !controller->accelerationChecking(); }));
    EXPECT_EQ(cuda_probes_, 2);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_TRUE(controller->nvidiaReady());
    EXPECT_EQ(controller->gpuKind(), "cuda");

    EXPECT_TRUE(controller->copyNvidiaSetupCommand());
    EXPECT_EQ(clipboard_, faster_whisper_setup_command());
    environment_.set_clipboard = [](const QString &) { return false; };
    EXPECT_FALSE(make_probed()->copyNvidiaSetupCommand());
}

// nvidia-smi, the CTranslate2 question in Python and the graphics card detection took up to 35 s
// on the GUI thread at the first visit to the models page. They run apart; the panel says it is
// checking until they answer.
TEST_F(Models, TheFirstProbesRunApartWhileThePanelSaysItIsChecking) {
    std::promise<void> answer;
    std::shared_future<void> answered = answer.get_future().share();
    environment_.probe_cuda = [this, answered] {
        // Gives up after a while, so that a probe run on this thread fails the test, not hangs it.
        answered.wait_for(std::chrono::seconds(5));
        return cuda_;
    };
    environment_.detect_gpu = [] { return GpuStatus{"cuda", "RTX 4070", ""}; };
    const auto controller = make();
    EXPECT_TRUE(controller->accelerationChecking());
    EXPECT_EQ(controller->gpuSummary(), "Checking the graphics card and its drivers…");
    EXPECT_FALSE(controller->graphicsCardFound());

    answer.set_value();
    ASSERT_TRUE(testing::wait_until([&] { return !controller->accelerationChecking(); }));
    EXPECT_EQ(controller->gpuSummary(), "NVIDIA GPU detected: RTX 4070");
    EXPECT_TRUE(controller->graphicsCardFound());
}

// Downloads through the real manager from a loopback server.
class ServedModels : public Models {
protected:
    using Mode = testing::ModelServer::Mode;

    // The catalogue holds `digest_of`'s digest, so other bytes there fail verification.
    void serve(const QByteArray &body, Mode mode = Mode::HonourRanges,
               const QByteArray &digest_of = {}) {
        server_.serve(QStringLiteral("/model.bin"), body, mode);
        CatalogModel model =
            entry(QStringLiteral("served"), {QStringLiteral("multi")}, body.size());
        model.url = server_.url(QStringLiteral("/model.bin"));
        model.sha256 = testing::sha256_hex(digest_of.isNull() ? body : digest_of);
        catalog_.models = {model};
    }

    bool wait_state(const ModelsController &controller, const QString &prefix) {
        return testing::wait_until(
            [&] {
                return row_of(controller, "served").value("state").toString().startsWith(prefix);
            },
            std::chrono::seconds(30));
    }

    testing::ModelServer server_;
};

TEST_F(ServedModels, ADownloadReachesFullProgressInstallsAndFillsTheSlots) {
    serve(testing::patterned_bytes(2'500'000));
    const auto controller = make();
    double highest_percent = 0;
    QObject::connect(controller.get(), &ModelsController::progressChanged, [&] {
        highest_percent = std::max(
            highest_percent, row_of(*controller, "served").value("progressPercent").toDouble());
    });
    controller->download("served");
    EXPECT_EQ(row_of(*controller, "served").value("state"), "queued");
    ASSERT_TRUE(wait_state(*controller, "done"))
        << row_of(*controller, "served").value("state").toString().toStdString();
    // The finish report comes after the state.
    ASSERT_TRUE(testing::wait_until([&] { return settings_.language_model_for("ml") == "served"; },
                                    std::chrono::seconds(5)));

    EXPECT_DOUBLE_EQ(highest_percent, 100.0);
    const QVariantMap row = row_of(*controller, "served");
    EXPECT_TRUE(row.value("installed").toBool());
    EXPECT_FALSE(row.value("downloading").toBool());
    EXPECT_FALSE(row.value("failed").toBool());
    EXPECT_DOUBLE_EQ(row.value("progress").toDouble(), 0.0);
    EXPECT_EQ(settings_.language_model_for("sv"), "served");
    EXPECT_EQ(settings_.language_model_for("en"), "served");

    controller->remove("served");
    EXPECT_FALSE(row_of(*controller, "served").value("installed").toBool());
    EXPECT_FALSE(QFileInfo::exists(path_of("served")));
}

TEST_F(ServedModels, AWrongDigestOrACancellationLeavesAFailedRowAndNoModel) {
    const QByteArray body = testing::patterned_bytes(2'000'000);
    serve(body, Mode::HonourRanges, body + "other");
    const auto controller = make();
    controller->download("served");
    ASSERT_TRUE(wait_state(*controller, "failed"));
    QVariantMap row = row_of(*controller, "served");
    EXPECT_TRUE(row.value("state").toString().startsWith("failed: sha256 mismatch"))
        << row.value("state").toString().toStdString();
    EXPECT_TRUE(row.value("failed").toBool());
    EXPECT_FALSE(row.value("installed").toBool());
    EXPECT_FALSE(QFileInfo::exists(path_of("served")));

    serve(body, Mode::Stall);
    const auto stalled = make();
    stalled->download("served");
    // The server sends half of the model and then goes silent.
    ASSERT_TRUE(testing::wait_until(
        [&] { return row_of(*stalled, "served").value("progressKnown").toBool(); },
        std::chrono::seconds(30)));
    stalled->cancel("served");
    ASSERT_TRUE(wait_state(*stalled, "canceled"));
    row = row_of(*stalled, "served");
    EXPECT_TRUE(row.value("failed").toBool());
    EXPECT_FALSE(row.value("downloading").toBool());
    EXPECT_FALSE(row.value("installed").toBool());
    EXPECT_TRUE(settings_.language_model_for("en").isEmpty());
}

}  // namespace
}  // namespace dikto::models
