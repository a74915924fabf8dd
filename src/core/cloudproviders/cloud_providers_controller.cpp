// SPDX-License-Identifier: MIT
#include "core/cloudproviders/cloud_providers_controller.h"

#include "core/net/secret_masking.h"

#include "core/cloudproviders/key_consumers.h"
#include "core/platform/thread_name.h"
#include "core/secrets/api_key_store.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <exception>
#include <memory>
#include <thread>

namespace dikto::cloudproviders {
namespace {

// Carries a connection test's outcome to the GUI thread through a queued connection.
class TestRelay : public QObject {
    Q_OBJECT

public:
    // Created on the GUI thread and deleted there when the last owner lets go.
    static std::shared_ptr<TestRelay> create() {
        return std::shared_ptr<TestRelay>(new TestRelay,
                                          [](TestRelay *relay) { relay->deleteLater(); });
    }

signals:
    void finished(const QString &provider, bool ok, const QString &message);

private:
    TestRelay() = default;
};

// Thread names are limited to 15 bytes; "dikto-test-openrouter" keeps its first 15.
void name_test_thread(const QString &provider) {
    const QByteArray name = QStringLiteral("dikto-test-%1").arg(provider).toUtf8().left(15);
    name_this_thread(name.constData());
}

std::pair<bool, QString> run_test(const ConnectionTestFactory &factory, const QString &provider,
                                  const QString &key) {
    std::unique_ptr<ConnectionTestTarget> target;
    try {
        target = factory(provider, key);
        target->load();
        std::pair<bool, QString> outcome = target->test_connection();
        target->unload();
        // Whatever the service answered, the key under test never reaches the page.
        outcome.second = net::without_secret(outcome.second, key);
        return outcome;
    } catch (const std::exception &error) {
        if (target) {
            try {
                target->unload();
            } catch (...) {
                // The test's outcome is the first failure.
            }
        }
        return {false, net::without_secret(QString::fromUtf8(error.what()), key)};
    }
}

}  // namespace

CloudProvidersController::CloudProvidersController(QObject *parent, secrets::SecretStore *key_store,
                                                   ConnectionTestFactory test_factory)
    : QObject(parent),
      key_store_(key_store),
      test_factory_(test_factory ? std::move(test_factory) : default_connection_test_factory()) {}

const secrets::KeyringStatus &CloudProvidersController::keyring_status() const {
    if (!keyring_status_) {
        keyring_status_ = secrets::keyring_available(store());
    }
    return *keyring_status_;
}

secrets::SecretStore &CloudProvidersController::store() const {
    return key_store_ != nullptr ? *key_store_ : secrets::system_secret_store();
}

const QSet<QString> &CloudProvidersController::providers_with_key() const {
    if (!providers_with_key_) {
        QSet<QString> found;
        for (const KeyConsumer &consumer : key_consumers()) {
            const std::optional<QString> key = secrets::get_key(consumer.id, store());
            if (key && !key->isEmpty()) {
                found.insert(consumer.id);
            }
        }
        providers_with_key_ = std::move(found);
    }
    return *providers_with_key_;
}

QVariantList CloudProvidersController::providers() const {
    QVariantList rows;
    for (const KeyConsumer &consumer : key_consumers()) {
        rows.append(QVariantMap{
            {QStringLiteral("id"), consumer.id},
            {QStringLiteral("name"), consumer.name},
            {QStringLiteral("model"), consumer.model},
            {QStringLiteral("hasKey"), providers_with_key().contains(consumer.id)},
            {QStringLiteral("keyPage"), consumer.key_page_url},
        });
    }
    return rows;
}

bool CloudProvidersController::setKey(const QString &provider, const QString &key) {
    const QString trimmed = key.trimmed();
    if (trimmed.isEmpty() || !is_key_consumer(provider)) {
        return false;
    }
    if (!secrets::set_key(provider, trimmed, store())) {
        emit keySaveFailed(
            provider,
            QCoreApplication::translate("CloudProvidersController",
                                        "The key could not be stored in the keyring."),
            QCoreApplication::translate(
                "CloudProvidersController",
                "Unlock the keyring (GNOME Keyring or KDE Wallet) and save the key again."));
        return false;
    }
    providers_with_key_.reset();
    emit keyChanged(provider);
    emit providersChanged();
    return true;
}

void CloudProvidersController::deleteKey(const QString &provider) {
    secrets::delete_key(provider, store());
    providers_with_key_.reset();
    emit keyChanged(provider);
    emit providersChanged();
}

void CloudProvidersController::testConnection(const QString &provider) {
    const std::optional<QString> key = secrets::get_key(provider, store());
    if (!key || key->isEmpty()) {
        emit testResult(
            provider, false,
            QCoreApplication::translate("CloudProvidersController", "No API key stored"));
        return;
    }
    auto relay = TestRelay::create();
    connect(relay.get(), &TestRelay::finished, this, &CloudProvidersController::testResult,
            Qt::QueuedConnection);
    // Detached: a test still waiting for a slow service must not hold up the application's exit.
    std::thread([relay = std::move(relay), factory = test_factory_, provider, key = *key] {
        name_test_thread(provider);
        const auto [ok, message] = run_test(factory, provider, key);
        emit relay->finished(provider, ok, message);
    }).detach();
}

}  // namespace dikto::cloudproviders

#include "cloud_providers_controller.moc"
