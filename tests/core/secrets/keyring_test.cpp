#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>

#include "core/log/setup_logging.h"
#include "core/secrets/api_key_store.h"
#include "core/settings/settings_service.h"
#include "tests/core/secrets/gnome_keyring.h"
#include "tests/support/temp_home.h"

namespace dikto::secrets {
namespace {

// Runs against a real Secret Service: gnome-keyring-daemon on this test's private session bus.
class KeyringTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        home_ = new testing::TempHome;
        keyring_ = new testing::GnomeKeyring;
    }
    static void TearDownTestSuite() {
        delete keyring_;
        delete home_;
    }
    void SetUp() override { ASSERT_TRUE(keyring_->running()); }

    static testing::TempHome *home_;
    static testing::GnomeKeyring *keyring_;
};

testing::TempHome *KeyringTest::home_ = nullptr;
testing::GnomeKeyring *KeyringTest::keyring_ = nullptr;

TEST_F(KeyringTest, ReportsTheSecretService) {
    const KeyringStatus status = keyring_available();
    EXPECT_TRUE(status.ok) << status.text.toStdString();
    EXPECT_EQ(status.text, "SecretService");
}

TEST_F(KeyringTest, StoresReadsReplacesAndDeletesAKey) {
    EXPECT_EQ(get_key("deepgram"), std::nullopt);
    EXPECT_FALSE(delete_key("deepgram"));

    ASSERT_TRUE(set_key("deepgram", "dg-first"));
    EXPECT_EQ(get_key("deepgram"), "dg-first");
    ASSERT_TRUE(set_key("deepgram", "dg-second \u00e5"));
    EXPECT_EQ(get_key("deepgram"), "dg-second \u00e5");
    EXPECT_EQ(get_key("mistral"), std::nullopt) << "keys are kept per provider";

    EXPECT_TRUE(delete_key("deepgram"));
    EXPECT_EQ(get_key("deepgram"), std::nullopt);
    EXPECT_FALSE(delete_key("deepgram"));
}

TEST_F(KeyringTest, WorksFromWorkerThreadsAndTheGuiThreadAtOnce) {
    ASSERT_TRUE(set_key("xai", "xai-key"));
    std::vector<std::future<bool>> workers;
    for (int index = 0; index < 3; ++index) {
        workers.push_back(std::async(std::launch::async, [index] {
            const QString provider = QStringLiteral("worker-%1").arg(index);
            return get_key("xai") == "xai-key" && set_key(provider, provider) &&
                   get_key(provider) == provider && delete_key(provider);
        }));
    }
    for (int round = 0; round < 5; ++round) {
        EXPECT_EQ(get_key("xai"), "xai-key");
    }
    for (auto &worker : workers) {
        EXPECT_TRUE(worker.get());
    }
    EXPECT_TRUE(delete_key("xai"));
}

TEST_F(KeyringTest, AStoredKeyNeverReachesTheLogOrTheSettingsFile) {
    log::setup_logging(log::Level::Debug);
    const QString secret = QStringLiteral("sk-proj-NEVER-WRITE-THIS-4f1c");
    SettingsService settings;
    settings.setEngine(QStringLiteral("openai"));

    ASSERT_TRUE(set_key("openai", secret));
    EXPECT_EQ(get_key("openai"), secret);
    settings.setProofreadCloudProvider(QStringLiteral("openai"));
    EXPECT_TRUE(delete_key("openai"));
    EXPECT_FALSE(delete_key("openai"));
    log::logger("dikto.keyring").info(QStringLiteral("marker after the key was used"));

    ASSERT_TRUE(QFile::exists(settings.path()));
    int files_checked = 0;
    // Everything under the private home except the keyring's own (encrypted) store.
    QDirIterator files(home_->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains(QStringLiteral("/keyrings/"))) {
            continue;
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_FALSE(file.readAll().contains(secret.toUtf8())) << path.toStdString();
        ++files_checked;
    }
    EXPECT_GE(files_checked, 2) << "the settings file and the log were both checked";
    EXPECT_TRUE(QFile(home_->log_file()).exists());
}

}  // namespace
}  // namespace dikto::secrets
