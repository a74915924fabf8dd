#include <gtest/gtest.h>

#include <stdexcept>

#include "core/secrets/api_key_store.h"

namespace dikto::secrets {
namespace {

// A store of the given backend name that keeps its secrets in memory, or fails every call.
class MemoryStore : public SecretStore {
public:
    enum class Behaviour { Works, Fails, Throws };

    explicit MemoryStore(QString name, Behaviour behaviour = Behaviour::Works)
        : name_(std::move(name)), behaviour_(behaviour) {}

    QString backend_name() const override { return name_; }
    StoreResult probe() override {
        check();
        return behaviour_ == Behaviour::Fails ? StoreResult::failure("bus unreachable")
                                              : StoreResult::success();
    }
    SecretRead read(const QString &account) override {
        check();
        if (behaviour_ == Behaviour::Fails) {
            return {SecretRead::Outcome::Failed, {}, QStringLiteral("bus unreachable")};
        }
        const auto found = secrets_.find(account);
        return found == secrets_.end() ? SecretRead{}
                                       : SecretRead{SecretRead::Outcome::Found, found->second, {}};
    }
    StoreResult write(const QString &account, const QString &secret) override {
        check();
        if (behaviour_ == Behaviour::Fails) {
            return StoreResult::failure(QStringLiteral("bus unreachable"));
        }
        secrets_[account] = secret;
        return StoreResult::success();
    }
    StoreResult remove(const QString &account) override {
        check();
        secrets_.erase(account);
        return StoreResult::success();
    }

private:
    void check() const {
        if (behaviour_ == Behaviour::Throws) {
            throw std::runtime_error("store exploded");
        }
    }

    QString name_;
    Behaviour behaviour_;
    std::map<QString, QString> secrets_;
};

TEST(ApiKeyStoreTest, PlaceholderBackendsAreNoUsableKeyring) {
    const std::pair<const char *, bool> names[] = {
        {"NullKeyring", false}, {"keyring.backends.fail.Keyring", false},
        {"FAILSAFE", false},    {"SecretService", true},
        {"KWallet", true},
    };
    for (const auto &[name, usable] : names) {
        MemoryStore store(QString::fromLatin1(name));
        const KeyringStatus status = keyring_available(store);
        EXPECT_EQ(status.ok, usable) << name;
        EXPECT_EQ(status.text, usable ? QString::fromLatin1(name)
                                      : QStringLiteral("no usable keyring backend (%1)").arg(name));
    }
}

TEST(ApiKeyStoreTest, StoresAreNamedAsTheUserKnowsThem) {
    const std::pair<const char *, const char *> names[] = {
        {"SecretService", "Secret Service"},
        {"KWallet", "KDE Wallet"},
        {"KeychainServices", "macOS Keychain"},
        {"WindowsCredentialStore", "Windows Credential Manager"},
        {"memory", "memory"},
    };
    for (const auto &[name, shown] : names) {
        EXPECT_EQ(keyring_display_name(QString::fromLatin1(name)), shown) << name;
    }
}

TEST(ApiKeyStoreTest, KeysAreStoredReplacedAndDeletedPerProvider) {
    MemoryStore store(QStringLiteral("SecretService"));
    EXPECT_EQ(get_key("groq", store), std::nullopt);
    EXPECT_FALSE(delete_key("groq", store));

    EXPECT_TRUE(set_key("groq", "gsk-1", store));
    EXPECT_TRUE(set_key("groq", "gsk-2", store));
    EXPECT_TRUE(set_key("openai", "", store));
    EXPECT_EQ(get_key("groq", store), "gsk-2");
    EXPECT_EQ(get_key("openai", store), "") << "an empty key is still a stored key";

    EXPECT_TRUE(delete_key("groq", store));
    EXPECT_EQ(get_key("groq", store), std::nullopt);
    EXPECT_FALSE(delete_key("groq", store));
}

TEST(ApiKeyStoreTest, AFailingOrThrowingStoreDegradesToNoKey) {
    for (const auto behaviour : {MemoryStore::Behaviour::Fails, MemoryStore::Behaviour::Throws}) {
        MemoryStore store(QStringLiteral("SecretService"), behaviour);
        EXPECT_FALSE(keyring_available(store).ok);
        EXPECT_FALSE(keyring_available(store).text.isEmpty());
        EXPECT_EQ(get_key("groq", store), std::nullopt);
        EXPECT_FALSE(set_key("groq", "gsk-1", store));
        EXPECT_FALSE(delete_key("groq", store));
    }
}

}  // namespace
}  // namespace dikto::secrets
