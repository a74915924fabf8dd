#include "core/inject/clipboard/clipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>

#include "core/platform/monotonic_clock.h"

namespace dikto {
namespace {

// Clipboard text that counts how often it is handed out: the toolkit asks for it whenever an
// application pastes, which tells when the clipboard may be given back.
class FetchCountingText : public QMimeData {
public:
    FetchCountingText(const QString &text, std::shared_ptr<int> fetches)
        : fetches_(std::move(fetches)) {
        setText(text);
    }

protected:
    QVariant retrieveData(const QString &mime_type, QMetaType type) const override {
        ++*fetches_;
        return QMimeData::retrieveData(mime_type, type);
    }

private:
    const std::shared_ptr<int> fetches_;
};

bool wait_for_commit(const QString &text) {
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

}  // namespace

bool prepare_clipboard_for_paste(const QString &text) {
    return set_clipboard(text) && wait_for_commit(text);
}

bool ClipboardLoan::lend(const QString &text) {
    QClipboard *clipboard = system_clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    earlier_ = clipboard->text();
    lent_ = text;
    fetches_ = std::make_shared<int>(0);
    clipboard->setMimeData(new FetchCountingText(text, fetches_));
    return wait_for_commit(text);
}

void ClipboardLoan::give_back() {
    QClipboard *clipboard = system_clipboard();
    if (clipboard == nullptr || !fetches_ || earlier_.isEmpty() || earlier_ == lent_) {
        return;
    }
    // The keystroke ran while this thread served no events, so every fetch from here on is the
    // target's.
    const int before = *fetches_;
    const double deadline = monotonic_seconds() + PASTE_FETCH_WAIT_S;
    while (*fetches_ == before && monotonic_seconds() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (*fetches_ == before) {
            QThread::usleep(static_cast<unsigned long>(CLIPBOARD_POLL_INTERVAL_S * 1'000'000));
        }
    }
    if (*fetches_ != before && clipboard->text() == lent_) {
        clipboard->setText(earlier_);
    }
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
