#include "core/inject/clipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>

#include "core/platform/monotonic_clock.h"

namespace dikto {
namespace {

QClipboard *system_clipboard() {
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
        return nullptr;
    }
    return QGuiApplication::clipboard();
}

}  // namespace

bool set_clipboard(const QString &text) {
    QClipboard *clipboard = system_clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    clipboard->setText(text);
    return true;
}

bool prepare_clipboard_for_paste(const QString &text) {
    if (!set_clipboard(text)) {
        return false;
    }
    ClipboardCommitWait wait;
    wait.read_clipboard = []() -> std::optional<QString> {
        QClipboard *clipboard = system_clipboard();
        if (clipboard == nullptr) {
            return std::nullopt;
        }
        return clipboard->text();
    };
    wait.clock = monotonic_seconds;
    wait.sleep = [](double seconds) {
        QThread::usleep(static_cast<unsigned long>(seconds * 1'000'000));
    };
    wait.pump_events = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 10); };
    return wait_for_clipboard_commit(text, wait);
}

bool wait_for_clipboard_commit(const QString &text, const ClipboardCommitWait &wait) {
    const double deadline = wait.clock() + CLIPBOARD_COMMIT_TIMEOUT_S;
    std::optional<double> stable_since;
    while (true) {
        wait.pump_events();
        const double now = wait.clock();
        const auto current = wait.read_clipboard();
        if (!current) {
            return false;
        }
        if (*current == text) {
            if (!stable_since) {
                stable_since = now;
            } else if (now - *stable_since >= CLIPBOARD_STABLE_INTERVAL_S) {
                return true;
            }
        } else {
            stable_since.reset();
        }
        if (now >= deadline) {
            return false;
        }
        wait.sleep(CLIPBOARD_POLL_INTERVAL_S);
    }
}

}  // namespace dikto
