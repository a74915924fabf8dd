#include "core/secrets/qtkeychain_store.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

#include "core/secrets/keychain_thread.h"

namespace dikto::secrets {
namespace {

const QString THREAD_GONE = QStringLiteral("the keyring is no longer reachable");

// Starts the job on the keychain thread and waits there for it to finish.
void run_job(QKeychain::Job &job) {
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

}  // namespace

QtKeychainStore::QtKeychainStore(QString service) : service_(std::move(service)) {}

QString QtKeychainStore::backend_name() const {
#if defined(Q_OS_MACOS)
    return QStringLiteral("KeychainServices");
#elif defined(Q_OS_WIN)
    return QStringLiteral("WindowsCredentialStore");
#else
    // The order in which QtKeychain picks its backend on Linux.
    const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
    return desktop.split(':').contains("KDE") ? QStringLiteral("KWallet")
                                              : QStringLiteral("SecretService");
#endif
}

StoreResult QtKeychainStore::probe() {
    // Looking up an entry that is never stored tells a working store from a missing one.
    const SecretRead result = read(QStringLiteral("keyring-probe"));
    if (result.outcome == SecretRead::Outcome::Failed) {
        return StoreResult::failure(result.error);
    }
    return StoreResult::success();
}

SecretRead QtKeychainStore::read(const QString &account) {
    SecretRead result{SecretRead::Outcome::Failed, {}, THREAD_GONE};
    run_on_keychain_thread([&] {
        QKeychain::ReadPasswordJob job(service_);
        job.setKey(account);
        run_job(job);
        if (job.error() == QKeychain::NoError) {
            result = {SecretRead::Outcome::Found, job.textData(), {}};
        } else if (job.error() == QKeychain::EntryNotFound) {
            result = {SecretRead::Outcome::NotFound, {}, {}};
        } else {
            result = {SecretRead::Outcome::Failed, {}, job.errorString()};
        }
    });
    return result;
}

StoreResult QtKeychainStore::write(const QString &account, const QString &secret) {
    StoreResult result = StoreResult::failure(THREAD_GONE);
    run_on_keychain_thread([&] {
        QKeychain::WritePasswordJob job(service_);
        job.setKey(account);
        job.setTextData(secret);
        run_job(job);
        result = job.error() == QKeychain::NoError ? StoreResult::success()
                                                   : StoreResult::failure(job.errorString());
    });
    return result;
}

StoreResult QtKeychainStore::remove(const QString &account) {
    StoreResult result = StoreResult::failure(THREAD_GONE);
    run_on_keychain_thread([&] {
        QKeychain::DeletePasswordJob job(service_);
        job.setKey(account);
        run_job(job);
        result = job.error() == QKeychain::NoError ? StoreResult::success()
                                                   : StoreResult::failure(job.errorString());
    });
    return result;
}

}  // namespace dikto::secrets
