// SPDX-License-Identifier: MIT
#pragma once

#include "core/secrets/secret_store.h"

#include <map>
#include <mutex>

namespace dikto::testing {

// Keeps its secrets in memory; usable from several threads.
class MemorySecretStore : public secrets::SecretStore {
public:
    QString backend_name() const override { return QStringLiteral("memory"); }
    secrets::StoreResult probe() override { return secrets::StoreResult::success(); }
    secrets::SecretRead read(const QString &account) override {
        std::lock_guard guard(lock_);
        const auto found = secrets_.find(account);
        return found == secrets_.end()
                   ? secrets::SecretRead{}
                   : secrets::SecretRead{secrets::SecretRead::Outcome::Found, found->second, {}};
    }
    secrets::StoreResult write(const QString &account, const QString &secret) override {
        std::lock_guard guard(lock_);
        secrets_[account] = secret;
        return secrets::StoreResult::success();
    }
    secrets::StoreResult remove(const QString &account) override {
        std::lock_guard guard(lock_);
        secrets_.erase(account);
        return secrets::StoreResult::success();
    }

private:
    std::mutex lock_;  // guards secrets_
    std::map<QString, QString> secrets_;
};

}  // namespace dikto::testing
