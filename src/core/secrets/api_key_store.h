#pragma once

#include <QString>

#include <optional>

#include "core/secrets/secret_store.h"

// API keys of the cloud services, one per provider id, kept only in the system secret store.
// Every failure of the store becomes "no key" or false; nothing here throws, and neither a key
// nor a store's error text that could echo one is passed on.
namespace dikto::secrets {

struct KeyringStatus {
    bool ok = false;
    QString text;  // the backend's name, or why there is no usable store
    bool operator==(const KeyringStatus &) const = default;
};

// The store every caller uses unless a test hands in another one.
SecretStore &system_secret_store();

KeyringStatus keyring_available(SecretStore &store = system_secret_store());
// A store's name as the user knows it ("Secret Service" for SecretService); unknown names as
// they are.
QString keyring_display_name(const QString &backend_name);
// nullopt when no key is stored or the store fails.
std::optional<QString> get_key(const QString &provider, SecretStore &store = system_secret_store());
// Stores or replaces the key exactly as given; false when the store fails.
bool set_key(const QString &provider, const QString &key,
             SecretStore &store = system_secret_store());
// False when there was no key or the store fails.
bool delete_key(const QString &provider, SecretStore &store = system_secret_store());

}  // namespace dikto::secrets
