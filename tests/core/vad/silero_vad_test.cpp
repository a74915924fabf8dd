#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "core/audio/conversion.h"
#include "core/log/log.h"
#include "core/paths/user_dirs.h"
#include "core/vad/create_vad.h"
#include "core/vad/frame_buffer.h"
#include "core/vad/onnx_runtime.h"
#include "core/vad/silero_vad.h"
#include "tests/core/vad/vad_test_files.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_home.h"
#include "tests/support/wav_file.h"

namespace dikto::vad {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<OnnxRuntime> pinned_runtime() {
    return OnnxRuntime::load({testing::pinned_onnxruntime_library()});
}

std::vector<float> probabilities(VadBackend &vad, const std::vector<float> &samples) {
    FrameBuffer buffer;
    std::vector<float> result;
    for (const audio::Samples &frame : buffer.push(samples)) {
        result.push_back(vad.prob(frame));
    }
    return result;
}

std::size_t frame_at(double seconds) {
    return static_cast<std::size_t>(seconds / FRAME_SECONDS);
}

TEST(SileroVadTest, FindsSpeechWhereTheSpeechIsAndNoneInAddedSilence) {
    const testing::WavAudio speech = testing::read_wav(testing::jfk_wav_path());
    constexpr int rate = audio::TARGET_RATE;
    ASSERT_EQ(speech.sample_rate, rate);
    constexpr double pad_seconds = 2.0;
    std::vector<float> padded(static_cast<std::size_t>(pad_seconds * rate), 0.0F);
    padded.insert(padded.end(), speech.samples.begin(), speech.samples.end());
    padded.insert(padded.end(), static_cast<std::size_t>(pad_seconds * rate), 0.0F);
    const double speech_end = pad_seconds + static_cast<double>(speech.samples.size()) / rate;

    SileroVad vad(testing::pinned_silero_model(), pinned_runtime());
    EXPECT_EQ(vad.name(), "silero");
    const std::vector<float> p = probabilities(vad, padded);

    const auto is_speech = [](float value) { return value >= 0.5F; };
    const auto leading = p.begin() + static_cast<std::ptrdiff_t>(frame_at(pad_seconds));
    EXPECT_TRUE(std::none_of(p.begin(), leading, is_speech)) << "speech in the leading silence";
    // The detector's memory may carry the last word a few frames into the silence.
    const auto trailing = p.begin() + static_cast<std::ptrdiff_t>(frame_at(speech_end + 0.3));
    EXPECT_TRUE(std::none_of(trailing, p.end(), is_speech)) << "speech in the trailing silence";

    // "And so my fellow Americans" runs from 0.3 s to 2.2 s of the file; the pause after it,
    // from 2.3 s to 3.2 s, is no speech; about two thirds of the whole file are speech.
    const auto count_speech = [&](double from, double to) {
        return std::count_if(p.begin() + static_cast<std::ptrdiff_t>(frame_at(pad_seconds + from)),
                             p.begin() + static_cast<std::ptrdiff_t>(frame_at(pad_seconds + to)),
                             is_speech);
    };
    EXPECT_GT(count_speech(0.3, 2.2), static_cast<long>(frame_at(1.9) / 2));
    EXPECT_EQ(count_speech(2.4, 3.2), 0);
    EXPECT_GT(std::count_if(p.begin(), p.end(), is_speech), static_cast<long>(frame_at(5.0)));
}

TEST(SileroVadTest, ResetForgetsTheStateOfEarlierFrames) {
    const testing::WavAudio speech = testing::read_wav(testing::jfk_wav_path());
    const std::vector<float> first_second(speech.samples.begin(),
                                          speech.samples.begin() + audio::TARGET_RATE);
    SileroVad vad(testing::pinned_silero_model(), pinned_runtime());

    const std::vector<float> first = probabilities(vad, first_second);
    const std::vector<float> continued = probabilities(vad, first_second);
    vad.reset();
    const std::vector<float> after_reset = probabilities(vad, first_second);

    EXPECT_EQ(after_reset, first);
    EXPECT_NE(continued, first) << "the state carries context from frame to frame";
}

TEST(SileroVadTest, RejectsFramesOfAnyOtherSize) {
    SileroVad vad(testing::pinned_silero_model(), pinned_runtime());
    for (const std::size_t size : {0U, 511U, 513U, 1024U}) {
        try {
            vad.prob(std::vector<float>(size, 0.0F));
            ADD_FAILURE() << size << " samples were accepted";
        } catch (const std::invalid_argument &error) {
            EXPECT_EQ(std::string(error.what()),
                      "Silero expects 512-sample frames, got " + std::to_string(size));
        }
    }
}

class SileroModelFileTest : public ::testing::Test {
protected:
    // A copy of the pinned model, changed by the test.
    fs::path model_copy() {
        const fs::path copy = fs::path(home_.path().toStdString()) / "model.onnx";
        fs::copy_file(testing::pinned_silero_model(), copy);
        return copy;
    }

    // Puts the model and the runtime where an installed dikto looks for them.
    void install(const fs::path &model) {
        fs::create_directories(silero_model_path().parent_path());
        fs::copy_file(model, silero_model_path(), fs::copy_options::overwrite_existing);
        const fs::path runtime = paths::data_dir() / "onnxruntime" / "libonnxruntime.so.1";
        fs::create_directories(runtime.parent_path());
        fs::create_symlink(testing::pinned_onnxruntime_library(), runtime);
    }

    testing::TempHome home_;
};

TEST_F(SileroModelFileTest, OnlyThePinnedFileIsAccepted) {
    const fs::path wrong_digest = model_copy();
    {
        QFile file(QString::fromStdString(wrong_digest.string()));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(SILERO_SIZE / 2);
        const char byte = file.peek(1).at(0);
        file.write(QByteArray(1, static_cast<char>(byte ^ 0x55)));
    }
    const fs::path truncated = fs::path(home_.path().toStdString()) / "truncated.onnx";
    fs::copy_file(testing::pinned_silero_model(), truncated);
    fs::resize_file(truncated, 1000000);

    EXPECT_EQ(silero_model_problem(testing::pinned_silero_model()), std::nullopt);
    const std::pair<fs::path, QString> refused[] = {
        {wrong_digest, "SHA-256"},
        {truncated, "has 1000000 bytes, expected 2327524"},
        {fs::path(home_.path().toStdString()) / "absent.onnx", "cannot read"},
    };
    for (const auto &[path, reason] : refused) {
        const std::optional<QString> problem = silero_model_problem(path);
        ASSERT_TRUE(problem.has_value()) << path;
        EXPECT_TRUE(problem->contains(reason)) << problem->toStdString();
        EXPECT_THROW(SileroVad(path, pinned_runtime()), std::runtime_error);
    }
}

TEST_F(SileroModelFileTest, CreateVadPrefersAnInstalledSileroAndFallsBackToAmplitude) {
    EXPECT_EQ(create_vad()->name(), "amplitude") << "nothing installed";

    install(testing::pinned_silero_model());
    EXPECT_EQ(create_vad()->name(), "silero");
    EXPECT_EQ(create_vad(false)->name(), "amplitude");

    testing::LogCapture log("dikto.vad");
    fs::resize_file(silero_model_path(), SILERO_SIZE - 1);
    EXPECT_EQ(create_vad()->name(), "amplitude") << "a damaged model is not used";
    ASSERT_EQ(log.messages().size(), 1U);
    EXPECT_EQ(log.messages()[0].rfind("silero_model_refused reason=", 0), 0U) << log.messages()[0];
}

TEST(OnnxRuntimeTest, AMissingLibraryIsReportedWithTheLoadersReason) {
    try {
        OnnxRuntime::load({"libonnxruntime-absent.so.1"});
        ADD_FAILURE() << "loaded a library that does not exist";
    } catch (const std::runtime_error &error) {
        EXPECT_NE(std::string(error.what()).find("libonnxruntime-absent.so.1"), std::string::npos);
    }
}

}  // namespace
}  // namespace dikto::vad
