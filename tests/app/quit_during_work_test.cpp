#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/models/catalog_loader.h"
#include "core/models/model_registry.h"
#include "core/settings/settings.h"
#include "core/settings/settings_file.h"
#include "tests/support/app_process.h"
#include "tests/support/temp_home.h"
#include "tests/support/virtual_microphone.h"
#include "tests/support/wav_file.h"
#include "whisper_test_model.h"

namespace dikto {
namespace {

const QString MODEL_ID = QStringLiteral("test-tiny");
constexpr int ROUNDS = 20;

// The user quits dikto, with SIGTERM or the tray's Quit, while a dictation is being decoded by a
// random-weight model (which decodes at the real model's cost). Workers are never waited for, so
// dikto must end at once and cleanly while they are still busy. Quitting during a model load is
// covered at the service level by quit_while_working_test. The first two rounds quit with the setup
// guide open, as on the first start; the rest start as the login entry starts dikto on every later
// day, in the tray with the window hidden.
class QuitDuringWorkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariable("DIKTO_TRAY_ITEMS").isEmpty())
            << "runs under with-tray.sh";
        ASSERT_TRUE(microphone_.running()) << microphone_.error().toStdString();
        testing::install_random_test_model(models::models_dir(), models::user_catalog_path(),
                                           MODEL_ID, testing::ModelShape::Tiny);
        const testing::WavAudio speech = testing::read_wav(testing::jfk_wav_path());
        testing::write_wav(
            dir_.filePath(QStringLiteral("clip.wav")),
            std::vector<float>(speech.samples.begin(), speech.samples.begin() + speech.sample_rate),
            speech.sample_rate);
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
    }

    void TearDown() override {
        if (dikto_.state() != QProcess::NotRunning) {
            dikto_.kill();
            dikto_.waitForFinished();
        }
    }

    static QStringList tray_items() {
        return testing::read_text_file(qEnvironmentVariable("DIKTO_TRAY_ITEMS"))
            .split('\n', Qt::SkipEmptyParts);
    }

    QString gdbus(const QStringList &arguments) const {
        QProcess process;
        process.setProcessEnvironment(environment_);
        process.start(QStringLiteral("gdbus"), QStringList{"call", "--session"} + arguments);
        process.waitForFinished(10000);
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    QString bus_state() const {
        return gdbus({"--dest", "se.brightquill.dikto", "--object-path", "/se/brightquill/dikto",
                      "--method", "org.freedesktop.DBus.Properties.Get", "se.brightquill.dikto",
                      "State"});
    }

    // Starts dikto and waits until its tray item is up, the last thing start-up does.
    void start_dikto(const QStringList &arguments) {
        const qsizetype items_before = tray_items().size();
        dikto_.setProcessEnvironment(environment_);
        dikto_.start(testing::dikto_executable(), arguments);
        ASSERT_TRUE(testing::wait_until([&] { return tray_items().size() > items_before; },
                                        std::chrono::seconds(30)))
            << "no tray item";
    }

    static void mark_setup_done() {
        settings::Settings settings = settings::load_settings(settings::default_config_path());
        settings.onboarding_done = true;
        settings::save_settings(settings, settings::default_config_path());
    }

    int toggle() const {
        return testing::run_dikto({QStringLiteral("--toggle")}, std::chrono::seconds(20),
                                  environment_)
            .exit_code;
    }

    // Each look at the state starts gdbus, so it is asked for at a calm pace.
    bool wait_for_state(const QString &state) const {
        return testing::wait_until([&] { return bus_state() == "(<'" + state + "'>,)"; },
                                   std::chrono::seconds(10), std::chrono::milliseconds(100));
    }

    void dictate() {
        ASSERT_EQ(toggle(), 0);
        ASSERT_TRUE(wait_for_state(QStringLiteral("listening")));
        ASSERT_TRUE(microphone_.play(dir_.filePath(QStringLiteral("clip.wav"))));
        ASSERT_EQ(toggle(), 0);
        ASSERT_TRUE(wait_for_state(QStringLiteral("transcribing")));
    }

    void click_tray_quit() {
        const QString item = tray_items().last();
        const QString layout =
            gdbus({"--dest", item, "--object-path", "/MenuBar", "--method",
                   "com.canonical.dbusmenu.GetLayout", "--", "0", "-1", "@as []"});
        const auto quit =
            QRegularExpression(QStringLiteral(R"(\((\d+), \{[^{}]*'label': <'Quit'>)"))
                .match(layout);
        ASSERT_TRUE(quit.hasMatch()) << layout.toStdString();
        gdbus({"--dest", item, "--object-path", "/MenuBar", "--method",
               "com.canonical.dbusmenu.Event", "--", quit.captured(1), "clicked", "<0>", "0"});
    }

    testing::TempHome home_;
    testing::VirtualMicrophone microphone_;
    QTemporaryDir dir_;
    QProcessEnvironment environment_;
    QProcess dikto_;
};

TEST_F(QuitDuringWorkTest, SigtermAndTrayQuitDuringADecodeEndDiktoCleanlyEveryTime) {
    for (int round = 0; round < ROUNDS; ++round) {
        const bool by_tray = round % 2 == 1;
        SCOPED_TRACE(::testing::Message()
                     << "round " << round << (by_tray ? " (tray)" : " (SIGTERM)"));
        const bool first_start = round < 2;
        if (round == 2)
            mark_setup_done();
        start_dikto(first_start ? QStringList{} : QStringList{QStringLiteral("--hidden")});
        dictate();
        if (by_tray)
            click_tray_quit();
        else
            dikto_.terminate();

        ASSERT_TRUE(dikto_.waitForFinished(20000)) << "dikto did not end";
        const QString errors = QString::fromUtf8(dikto_.readAllStandardError());
        EXPECT_EQ(dikto_.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        EXPECT_EQ(dikto_.exitCode(), 0) << errors.toStdString();
        EXPECT_FALSE(errors.contains("Sanitizer")) << errors.toStdString();
        if (::testing::Test::HasFailure())
            return;
    }
}

}  // namespace
}  // namespace dikto
