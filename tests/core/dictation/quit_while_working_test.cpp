#include <QCoreApplication>

#include <gtest/gtest.h>

#include "core/dictation/dictation_service.h"
#include "core/engines/engine_errors.h"
#include "core/models/catalog_loader.h"
#include "core/models/model_registry.h"
#include "core/settings/settings_service.h"
#include "core/state/app_controller.h"
#include "tests/support/app_process.h"
#include "tests/support/temp_home.h"
#include "tests/support/virtual_microphone.h"
#include "tests/support/wav_file.h"
#include "whisper_test_model.h"

#include <atomic>
#include <memory>
#include <thread>

// The application quits with a transcription or a model load still running: the dictation
// service and the settings are destroyed, and the worker and load threads, which are never
// waited for, carry on afterwards. Whatever they touch then must still be alive; the sanitizer
// build of this test reports any read of freed memory.
namespace dikto {
namespace {

const QString MODEL_ID = QStringLiteral("test-tiny");

enum class Hold { Load, Decode };

// Where the engines of one test hold the work, and how many of them are alive.
struct Holds {
    dictation::OneShotEvent load_entered;
    dictation::OneShotEvent load_released;
    dictation::OneShotEvent decode_entered;
    dictation::OneShotEvent decode_released;
    std::atomic<bool> hold_load{false};
    std::atomic<bool> hold_decode{false};
    std::atomic<int> constructed{0};
    std::atomic<int> alive{0};
    std::atomic<int> unloads{0};
};

class HeldEngine : public engines::STTEngine {
public:
    explicit HeldEngine(std::shared_ptr<Holds> holds) : holds_(std::move(holds)) {
        ++holds_->constructed;
        ++holds_->alive;
    }
    ~HeldEngine() override { --holds_->alive; }

    QString id() const override { return QStringLiteral("held"); }
    bool is_loaded() const override { return loaded_; }
    void load() override {
        holds_->load_entered.set();
        if (holds_->hold_load)
            holds_->load_released.wait();
        loaded_ = true;
    }
    void unload() override {
        ++holds_->unloads;
        loaded_ = false;
    }
    engines::TranscribeResult transcribe(std::span<const float>,
                                         const std::optional<QString> &language,
                                         const engines::SegmentCallback &on_segment) override {
        if (!loaded_)
            throw engines::EngineNotLoaded();
        holds_->decode_entered.set();
        if (holds_->hold_decode)
            holds_->decode_released.wait();
        const engines::Segment segment{QStringLiteral("late words"), 0, 500};
        if (on_segment)
            on_segment(segment);
        return {{segment}, language};
    }

private:
    std::shared_ptr<Holds> holds_;
    std::atomic<bool> loaded_{false};
};

class QuitWhileWorkingTest : public ::testing::TestWithParam<Hold> {
protected:
    static void SetUpTestSuite() { microphone_ = new testing::VirtualMicrophone(); }
    static void TearDownTestSuite() {
        delete microphone_;
        microphone_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(microphone_->running()) << microphone_->error().toStdString();
        settings_ = std::make_unique<SettingsService>(home_.path() +
                                                      QStringLiteral("/config/dikto/config.json"));
        settings_->setSoundCues(false);
        testing::install_random_test_model(models::models_dir(settings_->models_dir_value()),
                                           models::user_catalog_path(), MODEL_ID,
                                           testing::ModelShape::Miniature);
        const auto speech = testing::read_wav(testing::jfk_wav_path());
        clip_ = home_.path() + QStringLiteral("/clip.wav");
        testing::write_wav(
            clip_,
            std::vector<float>(speech.samples.begin(), speech.samples.begin() + speech.sample_rate),
            speech.sample_rate);
    }

    dictation::EngineFactory factory() {
        return [holds = holds_](const models::CatalogModel &, int, const QString &) {
            return std::make_shared<HeldEngine>(holds);
        };
    }

    // Records a second of speech and hands it to a worker.
    void dictate(DictationService &service) {
        service.startListening();
        ASSERT_EQ(controller_->state(), "listening");
        ASSERT_TRUE(microphone_->play(clip_));
        service.stopListening();
        ASSERT_EQ(controller_->state(), "transcribing");
    }

    // What the shell does on quit, then what the end of the program does.
    void quit(std::unique_ptr<DictationService> service) {
        service->shutdown();
        service.reset();
        settings_.reset();
        controller_.reset();
    }

    static inline testing::VirtualMicrophone *microphone_ = nullptr;
    testing::TempHome home_;
    QString clip_;
    std::shared_ptr<Holds> holds_ = std::make_shared<Holds>();
    std::unique_ptr<SettingsService> settings_;
    std::unique_ptr<AppController> controller_ = std::make_unique<AppController>();
};

TEST_P(QuitWhileWorkingTest, TheWorkFinishesAfterTheServiceAndTheSettingsAreGone) {
    const Hold hold = GetParam();
    holds_->hold_load = hold == Hold::Load;
    holds_->hold_decode = hold == Hold::Decode;
    auto service =
        std::make_unique<DictationService>(controller_.get(), settings_.get(), nullptr, factory());

    dictate(*service);
    if (hold == Hold::Load) {
        holds_->load_entered.wait();
        // Lets the worker reach its wait on the prewarm; the outcome is the same if it has not.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } else {
        holds_->decode_entered.wait();
    }
    quit(std::move(service));
    holds_->load_released.set();
    holds_->decode_released.set();

    // The last engine goes when the worker and the load thread have let go of everything.
    ASSERT_TRUE(testing::wait_until([&] { return holds_->alive == 0; }, std::chrono::seconds(20)))
        << "the worker or the load thread is stuck";
    EXPECT_EQ(holds_->constructed, 1) << "nothing is loaded anew after the quit";
    EXPECT_EQ(holds_->unloads, 1) << "the engine is unloaded when its last user lets go";
    // The worker's relay to the GUI thread is deleted there; its late result reaches nobody.
    QCoreApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Holds, QuitWhileWorkingTest, ::testing::Values(Hold::Load, Hold::Decode),
                         [](const auto &info) {
                             return info.param == Hold::Load ? "SlowLoad" : "LongDecode";
                         });

}  // namespace
}  // namespace dikto
