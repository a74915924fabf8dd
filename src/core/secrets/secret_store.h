#pragma once

#include <QString>

#include <utility>

namespace dikto::secrets {

// Whether a store call worked and, when it did not, why.
struct StoreResult {
    bool ok = false;
    QString error;  // only when not ok; never contains a secret

    static StoreResult success() { return {true, QString()}; }
    static StoreResult failure(QString reason) { return {false, std::move(reason)}; }
    bool operator==(const StoreResult &) const = default;
};

// One secret of a store, or why there is none.
struct SecretRead {
    enum class Outcome { Found, NotFound, Failed };
    Outcome outcome = Outcome::NotFound;
    QString secret;  // only with Found
    QString error;   // only with Failed; never contains a secret
    bool operator==(const SecretRead &) const = default;
};

// The platform's secret store under one service name, one secret per account. Calls block
// until the store answers and may come from any thread.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The backend's type name, as shown to the user.
    virtual QString backend_name() const = 0;
    // Whether the store answers.
    virtual StoreResult probe() = 0;
    virtual SecretRead read(const QString &account) = 0;
    virtual StoreResult write(const QString &account, const QString &secret) = 0;
    virtual StoreResult remove(const QString &account) = 0;
};

}  // namespace dikto::secrets
