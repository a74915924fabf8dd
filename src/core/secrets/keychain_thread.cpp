#include "core/secrets/keychain_thread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QThread>

#include <mutex>

namespace dikto::secrets {
namespace {

struct KeychainThread {
    QThread thread;
    QObject context;  // lives on thread; the target of the blocking calls
};

// Guards keychain_thread and keychain_thread_stopped: the thread is created on first use and
// stopped once, when the application object goes.
std::mutex keychain_thread_mutex;
KeychainThread *keychain_thread = nullptr;
bool keychain_thread_stopped = false;

// The object is never freed: a worker that fetched it just before the stop must not touch freed
// memory, and a store call still waiting on the user must not hold up the exit for long.
void stop_keychain_thread() {
    KeychainThread *running = nullptr;
    {
        std::lock_guard lock(keychain_thread_mutex);
        running = keychain_thread;
        keychain_thread = nullptr;
        keychain_thread_stopped = true;
    }
    if (running != nullptr) {
        running->thread.quit();
        running->thread.wait(QDeadlineTimer(2000));
    }
}

KeychainThread *started_keychain_thread() {
    std::lock_guard lock(keychain_thread_mutex);
    if (keychain_thread == nullptr && !keychain_thread_stopped) {
        keychain_thread = new KeychainThread;
        keychain_thread->thread.setObjectName(QStringLiteral("dikto-keychain"));
        keychain_thread->context.moveToThread(&keychain_thread->thread);
        keychain_thread->thread.start();
        qAddPostRoutine(stop_keychain_thread);
    }
    return keychain_thread;
}

}  // namespace

bool run_on_keychain_thread(const std::function<void()> &task) {
    KeychainThread *worker = started_keychain_thread();
    if (worker == nullptr) {
        return false;
    }
    if (QThread::currentThread() == &worker->thread) {
        task();
        return true;
    }
    return QMetaObject::invokeMethod(&worker->context, task, Qt::BlockingQueuedConnection);
}

}  // namespace dikto::secrets
