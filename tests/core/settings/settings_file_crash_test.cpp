#include <QProcess>

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "core/settings/settings_file.h"
#include "core/settings/settings_json.h"
#include "tests/core/settings/large_records.h"
#include "tests/support/temp_home.h"

namespace dikto::settings {
namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path &path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Spins until the save in progress has created its temporary file, so that the kill that follows
// lands inside a write; a busy machine may otherwise keep every random kill outside one.
bool wait_for_temporary_file(const fs::path &temporary) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!fs::exists(temporary)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
    }
    return true;
}

// A child saves two large records in turn and is killed many times over, half the time at a
// random moment and half the time as soon as a save has begun writing; every time the file must
// be one of the two records, complete.
TEST(SettingsFileCrashTest, KillDuringSaveLeavesTheOldOrTheNewCompleteFile) {
    testing::TempHome home;
    const fs::path config =
        fs::path(home.path().toStdString()) / "config" / "dikto" / "config.json";
    const std::string first = settings_to_json(testing::large_record('a'));
    const std::string second = settings_to_json(testing::large_record('b'));
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> delay_us(0, 15000);

    int killed_while_saving = 0;
    for (int trial = 0; trial < 40; ++trial) {
        QProcess child;
        child.start(QStringLiteral(SETTINGS_FILE_CHILD),
                    {QStringLiteral("save-forever"), QString::fromStdString(config.string())});
        ASSERT_TRUE(child.waitForReadyRead(20000)) << child.readAllStandardError().toStdString();
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        if (trial % 2 == 1) {
            ASSERT_TRUE(wait_for_temporary_file(fs::path(config) += ".tmp"));
        }
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(20000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);

        const std::string text = read_bytes(config);
        ASSERT_TRUE(text == first || text == second)
            << "trial " << trial << ": partial file of " << text.size() << " bytes";
        if (fs::exists(fs::path(config) += ".tmp")) {
            ++killed_while_saving;
        }
        EXPECT_EQ(load_settings(config),
                  text == first ? testing::large_record('a') : testing::large_record('b'));
    }
    RecordProperty("killed_while_saving", killed_while_saving);
    EXPECT_GT(killed_while_saving, 0) << "no kill landed inside a save; the trial proves nothing";
}

}  // namespace
}  // namespace dikto::settings
