// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <thread>

#include "app/dikto_shell.h"
#include "core/models/catalog_loader.h"
#include "core/models/model_registry.h"
#include "core/settings/settings_service.h"
#include "served_model.h"
#include "tests/support/app_process.h"
#include "tests/support/quick_items.h"
#include "tests/support/window_test.h"

namespace dikto::app {
namespace {

using testing::ServedModel;

// The models page of the real window, with one catalogue model served from the loopback server,
// driven with the mouse.
class ModelsPageTest : public testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        model_ = std::make_unique<ServedModel>();
    }

    void TearDown() override {
        WindowTest::TearDown();
        EXPECT_TRUE(testing::qml_warnings().isEmpty())
            << testing::qml_warnings().join('\n').toStdString();
    }

    void open_models_page() { open_models_page(model_->sources()); }
    void open_models_page(const app::ModelSources &sources) {
        shell_ = std::make_unique<DiktoShell>(*qApp, nullptr, false, sources);
        window_ = shell_->window();
        ASSERT_NE(window_, nullptr);
        const QVariantList navigation = window_->property("navigation").toList();
        for (int index = 0; index < navigation.size(); ++index) {
            if (navigation[index].toMap().value("title") == QLatin1String("Models")) {
                window_->setProperty("currentPage", index);
            }
        }
        window_->requestActivate();
        ASSERT_TRUE(wait_until_shown(window_));
        ASSERT_TRUE(testing::wait_until([&] { return page() != nullptr; }));
        settle();
    }

    QQuickItem *page() const { return testing::find_item(window_, QStringLiteral("modelsPage")); }
    QQuickItem *row() const {
        return testing::find_item(page(), QStringLiteral("modelRow_") + ServedModel::ID);
    }
    // The control of that name in the served model's row.
    QQuickItem *in_row(const char *name) const {
        return testing::find_item(row(), QString::fromLatin1(name));
    }
    bool shown_in_row(const char *name) const {
        const QQuickItem *control = row() != nullptr ? in_row(name) : nullptr;
        return control != nullptr && control->isVisible();
    }
    bool wait_in_row(const char *name) const {
        return testing::wait_until([&] { return shown_in_row(name); }, std::chrono::seconds(30));
    }

    void click(QQuickItem *control) {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible()) << control->objectName().toStdString();
        scroll_into_view(page(), control);
        settle();
        click_centre(window_, control);
        settle();
    }

    static void settle() {
        testing::wait_until([] { return false; }, std::chrono::milliseconds(150));
    }

    void screenshot(const QString &name) { save(window_->grabWindow(), name + ".png"); }

    QString model_file() const {
        const auto model = models::load_catalog().by_id(ServedModel::ID);
        return models::model_path(*model, models::models_dir());
    }

    std::unique_ptr<ServedModel> model_;
    QQuickWindow *window_ = nullptr;
};

TEST_F(ModelsPageTest, DownloadFillsTheLanguageSlotsAndRemoveAsksFirst) {
    open_models_page();
    screenshot("models-light");
    ASSERT_NE(row(), nullptr);
    EXPECT_NE(testing::find_item(page(), QStringLiteral("modelGroup_multi")), nullptr);

    click(in_row("downloadButton"));
    ASSERT_TRUE(wait_in_row("installedLabel"));
    EXPECT_TRUE(QFile::exists(model_file()));
    SettingsService *settings = shell_->settings();
    // The slots are filled when the download's end is reported, just after the row changes.
    testing::wait_until([&] { return !settings->language_model_for("ml").isEmpty(); });
    for (const char *code : {"sv", "en", "ml"}) {
        EXPECT_EQ(settings->language_model_for(code), ServedModel::ID) << code;
    }
    const auto language_choice = [&](const char *code) {
        return testing::find_item(page(), QStringLiteral("languageModel_") + code);
    };
    const QString model_name = models::load_catalog().by_id(ServedModel::ID)->name;
    ASSERT_TRUE(testing::wait_until([&] {
        return language_choice("sv") != nullptr && language_choice("sv")->isVisible() &&
               language_choice("sv")->property("displayText").toString() == model_name;
    }));

    click(in_row("removeButton"));
    QObject *dialog = testing::find_object(window_, QStringLiteral("removeDialog"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(testing::wait_until([&] { return dialog->property("opened").toBool(); }));
    screenshot("models-remove-light");
    auto *confirm =
        qobject_cast<QQuickItem *>(testing::find_object(window_, QStringLiteral("confirmRemove")));
    ASSERT_NE(confirm, nullptr);
    click_centre(window_, confirm);

    ASSERT_TRUE(wait_in_row("downloadButton"));
    EXPECT_FALSE(QFile::exists(model_file()));
    // The languages it served have none now, and the page says so.
    for (const char *code : {"sv", "en", "ml"}) {
        EXPECT_EQ(settings->language_model_for(code), "") << code;
        EXPECT_FALSE(language_choice(code)->isVisible()) << code;
    }

    // The guide can be run again from here.
    EXPECT_EQ(testing::find_item(window_, QStringLiteral("onboardingGuide")), nullptr);
    click(testing::find_item(page(), QStringLiteral("runSetupGuide")));
    EXPECT_TRUE(testing::wait_until(
        [&] { return testing::find_item(window_, QStringLiteral("onboardingGuide")) != nullptr; }));
}

// A computer without a graphics card reads one calm line; the probe's details are a click away,
// and a new check shows that it is running.
TEST_F(ModelsPageTest, AProcessorOnlyComputerGetsOneCalmLine) {
    app::ModelSources sources = model_->sources();
    sources.environment = [] {
        models::ModelsEnvironment environment = models::ModelsEnvironment::of_this_machine();
        environment.detect_gpu = [] {
            return GpuStatus{"none", "no GPU acceleration detected", ""};
        };
        environment.probe_cuda = [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            CudaRuntimeStatus status;
            status.system = "Linux";
            status.state = "cuda-unavailable";
            return status;
        };
        return environment;
    };
    open_models_page(sources);
    const auto shown = [&](const char *name) {
        QQuickItem *item = testing::find_item(page(), QString::fromLatin1(name));
        return item != nullptr && item->isVisible();
    };
    EXPECT_TRUE(shown("processorOnlyNote"));
    EXPECT_FALSE(shown("gpuSummary")) << "the details start folded";
    screenshot("models-processor-only-light");

    click(testing::find_item(page(), QStringLiteral("accelerationDetails")));
    EXPECT_TRUE(shown("gpuSummary"));
    QQuickItem *recheck = testing::find_item(page(), QStringLiteral("accelerationRecheck"));
    click(recheck);
    EXPECT_EQ(recheck->property("text").toString(), "Checking…");
    EXPECT_FALSE(recheck->isEnabled());
    EXPECT_TRUE(testing::wait_until([&] { return recheck->isEnabled(); }));
    EXPECT_EQ(recheck->property("text").toString(), "Check again");
}

// An NVIDIA card without the runtime: the panel shows the command that sets it up, and the command
// names a helper that is there and runs.
TEST_F(ModelsPageTest, AnNvidiaCardWithoutTheRuntimeGetsACommandThatExists) {
    QString copied;
    app::ModelSources sources = model_->sources();
    sources.environment = [&copied] {
        models::ModelsEnvironment environment = models::ModelsEnvironment::of_this_machine();
        environment.detect_gpu = [] { return GpuStatus{"cuda", "NVIDIA T4", ""}; };
        environment.probe_cuda = [] {
            CudaRuntimeStatus status;
            status.system = "Linux";
            status.nvidia_smi_found = true;
            status.gpu_names = {"NVIDIA T4"};
            status.state = "cuda-extra-missing";
            return status;
        };
        environment.python_available = true;
        environment.set_clipboard = [&copied](const QString &text) {
            copied = text;
            return true;
        };
        return environment;
    };
    open_models_page(sources);
    QQuickItem *command = testing::find_item(page(), QStringLiteral("setupCommand"));
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(testing::wait_until([&] { return command->isVisible(); }));
    settle();
    scroll_into_view(page(), command);
    settle();
    screenshot("models-nvidia-setup-light");

    const QString text = command->property("text").toString();
    static const QRegularExpression shape(QStringLiteral("^(sudo )?(\\S+) install$"));
    const QRegularExpressionMatch match = shape.match(text);
    ASSERT_TRUE(match.hasMatch()) << text.toStdString();
    const testing::CommandResult help =
        testing::run_program(match.captured(2), {"--help"}, std::chrono::seconds(20),
                             QProcessEnvironment::systemEnvironment());
    EXPECT_EQ(help.exit_code, 0) << text.toStdString();
    EXPECT_TRUE(help.standard_output.contains("dikto-gpu-setup install"));

    click(testing::find_item(page(), QStringLiteral("copySetupCommand")));
    EXPECT_EQ(copied, text);
}

TEST_F(ModelsPageTest, TheDictationPageLeadsHereUntilAModelIsInstalled) {
    shell_ = std::make_unique<DiktoShell>(*qApp, nullptr, false, model_->sources());
    window_ = shell_->window();
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(wait_until_shown(window_));
    QQuickItem *label = testing::find_item(window_, QStringLiteral("modelLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->property("text").toString().startsWith("No speech model installed yet"));
    EXPECT_EQ(shell_->model_services(), nullptr) << "created before the window needed them";

    QMetaObject::invokeMethod(label, "linkActivated", Q_ARG(QString, QStringLiteral("models")));
    ASSERT_TRUE(testing::wait_until([&] { return page() != nullptr && page()->isVisible(); }));
    click(in_row("downloadButton"));
    ASSERT_TRUE(wait_in_row("installedLabel"));

    EXPECT_TRUE(testing::wait_until([&] {
        return label->property("text").toString() == QStringLiteral("Model: ") + ServedModel::NAME;
    }));
}

TEST_F(ModelsPageTest, ProgressCancelAndFailureShowInTheRowInTheDarkPalette) {
    QApplication::setPalette(testing::dark_palette());
    model_->serve_stalled();
    open_models_page();

    click(in_row("downloadButton"));
    ASSERT_TRUE(testing::wait_until(
        [&] {
            return shown_in_row("progressLabel") &&
                   in_row("progressLabel")->property("text").toString().contains(" of 3 MB");
        },
        std::chrono::seconds(30)));
    // The server stops halfway; the row tells the part received so far.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-5]?[0-9] % — 1?[.0-9]+ of 3 MB$"))
                    .match(in_row("progressLabel")->property("text").toString())
                    .hasMatch())
        << in_row("progressLabel")->property("text").toString().toStdString();
    screenshot("models-progress-dark");

    click(in_row("cancelButton"));
    ASSERT_TRUE(wait_in_row("failureLabel"));
    EXPECT_EQ(in_row("failureLabel")->property("text").toString(), "Download canceled.");

    model_->serve_corrupted();
    click(in_row("downloadButton"));
    ASSERT_TRUE(testing::wait_until(
        [&] {
            return shown_in_row("failureLabel") &&
                   in_row("failureLabel")->property("text").toString() ==
                       "The downloaded file was damaged and has been deleted. Try again.";
        },
        std::chrono::seconds(30)))
        << in_row("failureLabel")->property("text").toString().toStdString();
    EXPECT_TRUE(shown_in_row("failureDetail"));
    EXPECT_TRUE(in_row("failureDetail")->property("text").toString().startsWith("sha256 mismatch"));
    EXPECT_FALSE(QFile::exists(model_file()));
    screenshot("models-failed-dark");
}

}  // namespace
}  // namespace dikto::app
