#include "core/secrets/api_key_store.h"

#include <exception>

#include "core/log/log.h"
#include "core/secrets/qtkeychain_store.h"
#include "core/version.h"

namespace dikto::secrets {
namespace {

const log::Logger &keyring_log() {
    return log::logger("dikto.keyring");
}

void log_failure(const char *operation, const QString &provider, const QString &reason) {
    keyring_log().warning(QStringLiteral("keyring %1 failed provider=%2 reason=%3")
                              .arg(QLatin1String(operation), provider, reason));
}

bool is_placeholder_backend(const QString &name) {
    return name.contains(QLatin1String("fail"), Qt::CaseInsensitive) ||
           name.contains(QLatin1String("null"), Qt::CaseInsensitive);
}

}  // namespace

SecretStore &system_secret_store() {
    static QtKeychainStore store{QString::fromLatin1(APP_ID)};
    return store;
}

KeyringStatus keyring_available(SecretStore &store) {
    try {
        const QString name = store.backend_name();
        if (is_placeholder_backend(name)) {
            return {false, QStringLiteral("no usable keyring backend (%1)").arg(name)};
        }
        if (StoreResult probe = store.probe(); !probe.ok) {
            return {false, std::move(probe.error)};
        }
        return {true, name};
    } catch (const std::exception &error) {
        return {false, QString::fromLocal8Bit(error.what())};
    } catch (...) {
        return {false, QStringLiteral("the keyring failed")};
    }
}

QString keyring_display_name(const QString &backend_name) {
    if (backend_name == QLatin1String("SecretService")) {
        return QStringLiteral("Secret Service");
    }
    if (backend_name == QLatin1String("KWallet")) {
        return QStringLiteral("KDE Wallet");
    }
    if (backend_name == QLatin1String("KeychainServices")) {
        return QStringLiteral("macOS Keychain");
    }
    if (backend_name == QLatin1String("WindowsCredentialStore")) {
        return QStringLiteral("Windows Credential Manager");
    }
    return backend_name;
}

std::optional<QString> get_key(const QString &provider, SecretStore &store) {
    try {
        SecretRead result = store.read(provider);
        if (result.outcome == SecretRead::Outcome::Failed) {
            log_failure("read", provider, result.error);
        }
        if (result.outcome != SecretRead::Outcome::Found) {
            return std::nullopt;
        }
        return std::move(result.secret);
    } catch (...) {
        log_failure("read", provider, QStringLiteral("unexpected exception"));
        return std::nullopt;
    }
}

bool set_key(const QString &provider, const QString &key, SecretStore &store) {
    try {
        if (const StoreResult written = store.write(provider, key); !written.ok) {
            log_failure("write", provider, written.error);
            return false;
        }
        return true;
    } catch (...) {
        log_failure("write", provider, QStringLiteral("unexpected exception"));
        return false;
    }
}

bool delete_key(const QString &provider, SecretStore &store) {
    try {
        // Stores report success for removing nothing, so look first.
        const SecretRead existing = store.read(provider);
        if (existing.outcome == SecretRead::Outcome::Failed) {
            log_failure("delete", provider, existing.error);
            return false;
        }
        if (existing.outcome == SecretRead::Outcome::NotFound) {
            return false;
        }
        if (const StoreResult removed = store.remove(provider); !removed.ok) {
            log_failure("delete", provider, removed.error);
            return false;
        }
        return true;
    } catch (...) {
        log_failure("delete", provider, QStringLiteral("unexpected exception"));
        return false;
    }
}

}  // namespace dikto::secrets
