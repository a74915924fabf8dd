#pragma once

#include <QString>

#include <optional>

namespace dikto::secrets {

// One secret of a store, or why there is none.
struct SecretRead {
    enum class Outcome { Found, NotFound, Failed };
    Outcome outcome = Outcome::NotFound;
    QString secret;  // only with Found
    QString error;   // only with Failed; never contains a secret
};

// The platform's secret store under one service name, one secret per account. Calls block
// until the store answers and may come from any thread.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The backend's type name, as shown to the user.
    virtual QString backend_name() const = 0;
    // nullopt when the store answers, else the reason it does not.
    virtual std::optional<QString> probe() = 0;
    virtual SecretRead read(const QString &account) = 0;
    // Empty on success, else the reason.
    virtual std::optional<QString> write(const QString &account, const QString &secret) = 0;
    virtual std::optional<QString> remove(const QString &account) = 0;
};

}  // namespace dikto::secrets
