// SPDX-License-Identifier: MIT
#include "core/cloudproviders/cloud_providers_controller.h"

#include "cloud_server.h"
#include "tests/support/app_process.h"
#include "tests/support/memory_secret_store.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace dikto::cloudproviders {
namespace {

const QString KEY = QStringLiteral("sk-page-key-2718");

class CloudProvidersControllerTest : public ::testing::Test {
protected:
    QStringList column(const char *name) const {
        QStringList values;
        for (const QVariant &row : controller_.providers()) {
            values << row.toMap().value(QString::fromLatin1(name)).toString();
        }
        return values;
    }

    testing::CloudServer server_;
    testing::MemorySecretStore keys_;
    CloudProvidersController controller_{nullptr, &keys_,
                                         default_connection_test_factory(server_.host_url())};
};

TEST_F(CloudProvidersControllerTest, ListsEveryServiceThatNeedsAKeyAndWhetherOneIsStored) {
    EXPECT_EQ(column("id"), QStringList({"groq", "openai", "openrouter", "deepgram", "elevenlabs",
                                         "mistral", "xai", "gemini", "anthropic"}));
    EXPECT_EQ(column("name").constLast(), "Anthropic (proofreading)");
    EXPECT_TRUE(controller_.keyringOk());
    EXPECT_EQ(controller_.keyringBackend(), "memory");

    QSignalSpy changed(&controller_, &CloudProvidersController::providersChanged);
    controller_.setKey(QStringLiteral("openai"), QStringLiteral("  ") + KEY + QStringLiteral("\n"));
    controller_.setKey(QStringLiteral("groq"), QStringLiteral("   "));
    controller_.setKey(QStringLiteral("ollama"), KEY);
    EXPECT_EQ(changed.count(), 1) << "a blank key and a service without keys change nothing";
    EXPECT_EQ(keys_.read(QStringLiteral("openai")).secret, KEY);
    EXPECT_FALSE(keys_.read(QStringLiteral("ollama")).outcome ==
                 secrets::SecretRead::Outcome::Found);
    EXPECT_EQ(column("hasKey").count("true"), 1);
    for (const QVariant &row : controller_.providers()) {
        EXPECT_FALSE(row.toMap().values().contains(KEY)) << "the key never goes back";
    }

    controller_.deleteKey(QStringLiteral("openai"));
    controller_.deleteKey(QStringLiteral("openai"));
    EXPECT_EQ(changed.count(), 3) << "removing is reported even when there was nothing";
    EXPECT_EQ(column("hasKey").count("true"), 0);
}

// Each keyring read can be a D-Bus round trip; the page reads the rows at every repaint.
TEST_F(CloudProvidersControllerTest, TheKeyringIsReadOncePerChange) {
    struct CountingStore : testing::MemorySecretStore {
        secrets::SecretRead read(const QString &account) override {
            ++reads;
            return MemorySecretStore::read(account);
        }
        int reads = 0;
    } counting;
    CloudProvidersController controller(nullptr, &counting);
    const auto rows_read = [&] {
        const int before = counting.reads;
        for (int repaint = 0; repaint < 3; ++repaint) {
            controller.providers();
        }
        controller.retranslate();
        controller.providers();
        return counting.reads - before;
    };
    const int services = static_cast<int>(controller.providers().size());
    EXPECT_EQ(rows_read(), 0) << "the first listing read each service's key once";

    controller.setKey(QStringLiteral("groq"), KEY);
    EXPECT_EQ(rows_read(), services);
    EXPECT_TRUE(controller.providers().first().toMap().value(QStringLiteral("hasKey")).toBool());
    controller.deleteKey(QStringLiteral("groq"));
    EXPECT_EQ(rows_read(), services);
    EXPECT_FALSE(controller.providers().first().toMap().value(QStringLiteral("hasKey")).toBool());
}

// A keyring that refuses the key: the page is told why, and its rows are not rebuilt, so the
// field keeps what was typed.
TEST_F(CloudProvidersControllerTest, AKeyTheKeyringRefusesIsToldAndNotLost) {
    struct RefusingStore : testing::MemorySecretStore {
        secrets::StoreResult write(const QString &, const QString &) override {
            return secrets::StoreResult::failure(QStringLiteral("the collection is locked"));
        }
    } refusing;
    CloudProvidersController controller(nullptr, &refusing);
    QSignalSpy rebuilt(&controller, &CloudProvidersController::providersChanged);
    QSignalSpy refused(&controller, &CloudProvidersController::keySaveFailed);
    QSignalSpy changed(&controller, &CloudProvidersController::keyChanged);

    EXPECT_FALSE(controller.setKey(QStringLiteral("groq"), KEY));

    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused.at(0).at(0).toString(), "groq");
    EXPECT_EQ(refused.at(0).at(1).toString(), "The key could not be stored in the keyring.");
    EXPECT_FALSE(refused.at(0).at(2).toString().isEmpty());
    EXPECT_EQ(rebuilt.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(controller_.setKey(QStringLiteral("groq"), KEY)) << "a working store takes it";
}

TEST_F(CloudProvidersControllerTest, TestsTheConnectionInTheBackground) {
    QSignalSpy results(&controller_, &CloudProvidersController::testResult);
    controller_.testConnection(QStringLiteral("groq"));
    ASSERT_EQ(results.count(), 1) << "without a key the answer comes at once";
    EXPECT_EQ(results.at(0), (QVariantList{"groq", false, "No API key stored"}));

    controller_.setKey(QStringLiteral("openai"), KEY);
    server_.script({{200, R"({"data": []})", {"Content-Type: application/json"}},
                    {401, R"({"error": "bad key sk-page-key-2718"})"}});
    controller_.testConnection(QStringLiteral("openai"));
    ASSERT_TRUE(testing::wait_until([&] { return results.count() == 2; }));
    EXPECT_EQ(results.at(1), (QVariantList{"openai", true, "OpenAI: OK"}));
    EXPECT_EQ(server_.received().at(0).header("authorization"), "Bearer " + KEY.toStdString());

    controller_.testConnection(QStringLiteral("openai"));
    ASSERT_TRUE(testing::wait_until([&] { return results.count() == 3; }));
    EXPECT_FALSE(results.at(2).at(1).toBool());
    const QString message = results.at(2).at(2).toString();
    EXPECT_TRUE(message.startsWith("OpenAI: authentication failed (HTTP 401)"))
        << message.toStdString();
    EXPECT_FALSE(message.contains(KEY)) << "not even when the service quotes it";
}

}  // namespace
}  // namespace dikto::cloudproviders
