#include <gtest/gtest.h>

#include "core/secrets/api_key_store.h"
#include "tests/support/temp_home.h"

namespace dikto::secrets {
namespace {

// A session bus on which nothing serves the Secret Service.
TEST(KeyringUnavailableTest, EveryCallDegradesToNoKey) {
    testing::TempHome home;
    const KeyringStatus status = keyring_available();
    EXPECT_FALSE(status.ok);
    EXPECT_TRUE(status.text.contains(QStringLiteral("org.freedesktop.secrets")))
        << status.text.toStdString();

    EXPECT_EQ(get_key("groq"), std::nullopt);
    EXPECT_FALSE(set_key("groq", "gsk-unsaved"));
    EXPECT_FALSE(delete_key("groq"));
}

}  // namespace
}  // namespace dikto::secrets
