#pragma once

#include <QString>

#include "core/secrets/secret_store.h"

namespace dikto::secrets {

// The system secret store through QtKeychain: KWallet on Plasma, the Secret Service elsewhere
// on Linux, the Keychain on macOS. Secrets never fall back to a plain-text file.
//
// QtKeychain queues its jobs in one unsynchronised object that belongs to the thread which
// first used it, so every job runs on one private thread with its own event loop; callers on
// any other thread block until their job is done.
class QtKeychainStore : public SecretStore {
public:
    explicit QtKeychainStore(QString service);

    QString backend_name() const override;
    StoreResult probe() override;
    SecretRead read(const QString &account) override;
    StoreResult write(const QString &account, const QString &secret) override;
    StoreResult remove(const QString &account) override;

private:
    const QString service_;
};

}  // namespace dikto::secrets
