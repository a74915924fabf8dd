// SPDX-License-Identifier: MIT
#pragma once

#include "core/cloudproviders/connection_test_target.h"
#include "core/secrets/api_key_store.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <optional>

namespace dikto::cloudproviders {

// Behind the window's cloud providers page: which services need a key, whether one is stored,
// storing and removing keys, and connection tests in the background. A key never travels back
// to the window. GUI thread, except the tests' own threads.
class CloudProvidersController : public QObject {
    Q_OBJECT
    // One map per service that needs a key, in page order: {id, name, model, hasKey, keyPage}.
    Q_PROPERTY(QVariantList providers READ providers NOTIFY providersChanged)
    Q_PROPERTY(bool keyringOk READ keyringOk NOTIFY keyringStatusChanged)
    Q_PROPERTY(QString keyringBackend READ keyringBackend NOTIFY keyringStatusChanged)

public:
    // Without a store the system's secret store; without a factory the registered services.
    explicit CloudProvidersController(QObject *parent = nullptr,
                                      secrets::SecretStore *key_store = nullptr,
                                      ConnectionTestFactory test_factory = {});

    QVariantList providers() const;
    bool keyringOk() const { return keyring_status().ok; }
    // The store's name as the user knows it, or why there is none.
    QString keyringBackend() const {
        const secrets::KeyringStatus status = keyring_status();
        return status.ok ? secrets::keyring_display_name(status.text) : status.text;
    }

public slots:
    // True once the key is in the store. A store that refuses it is told by keySaveFailed, and
    // the rows stay as they are, so that what the user typed is not lost.
    bool setKey(const QString &provider, const QString &key);
    void deleteKey(const QString &provider);
    void testConnection(const QString &provider);
    // The rows' names carry translated words; shows them in the new interface language.
    void retranslate() { emit providersChanged(); }

signals:
    void providersChanged();
    // A key was saved or removed: whatever holds the provider's old key lets go of it.
    void keyChanged(const QString &provider);
    void keySaveFailed(const QString &provider, const QString &message, const QString &hint);
    void testResult(const QString &provider, bool ok, const QString &message);
    void keyringStatusChanged();

private:
    secrets::SecretStore &store() const;
    // Probed on first use rather than at start-up, where the store's service may be slow to
    // answer; once only.
    const secrets::KeyringStatus &keyring_status() const;
    // Every read of the keyring can be a D-Bus round trip or an unlock prompt, and the page reads
    // the rows often; read once, again only after this page changed a key.
    const QSet<QString> &providers_with_key() const;

    secrets::SecretStore *const key_store_;
    const ConnectionTestFactory test_factory_;
    mutable std::optional<secrets::KeyringStatus> keyring_status_;
    mutable std::optional<QSet<QString>> providers_with_key_;
};

}  // namespace dikto::cloudproviders
