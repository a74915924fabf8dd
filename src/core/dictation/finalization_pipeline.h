// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <chrono>
#include <deque>
#include <optional>

namespace dikto {
class SettingsService;
}

namespace dikto::proofread {
class ProofreadController;
}

namespace dikto {

// How long a transcript may wait for automatic proofreading: a fixed part plus an allowance per
// character, since a longer text takes the model longer to write out.
struct ProofreadDeadline {
    std::chrono::milliseconds base{5000};
    std::chrono::milliseconds per_character{30};

    std::chrono::milliseconds for_text(const QString &text) const {
        return base + per_character * text.size();
    }
};

// Turns each raw transcript into exactly one final text: proofread first when automatic
// proofreading is on, else (or when proofreading fails or misses its deadline) the raw text.
// Transcripts leave strictly in arrival order, so the clipboard, the typing and the lists all get
// the same, settled text. GUI thread only.
class FinalizationPipeline : public QObject {
    Q_OBJECT
    // For the Settings page: the deadline's parts in seconds.
    Q_PROPERTY(double deadlineBaseSeconds READ deadlineBaseSeconds CONSTANT)
    Q_PROPERTY(double deadlineSecondsPer100Characters READ deadlineSecondsPer100Characters CONSTANT)

public:
    FinalizationPipeline(SettingsService &settings, proofread::ProofreadController &proofread,
                         QObject *parent = nullptr, ProofreadDeadline deadline = {});

    std::size_t queued() const { return queue_.size(); }
    double deadlineBaseSeconds() const { return deadline_.base.count() / 1000.0; }
    double deadlineSecondsPer100Characters() const {
        return deadline_.per_character.count() / 10.0;
    }

    // At quit: every transcript still waiting leaves as it was spoken, through finalText only
    // (the history keeps it; nothing is typed into a desktop that is closing).
    void release_at_quit();

public slots:
    // The context travels with the text untouched; the window passes none.
    void finalize(const QString &raw_text, const QVariant &context = {});

signals:
    void finalText(const QString &text);
    void finalTextWithContext(const QString &text, const QVariant &context);
    void statusChanged(const QString &text);

private:
    struct Transcript {
        QString raw_text;
        QVariant context;
    };

    void start_next();
    void deliver(const QString &text, const QVariant &context);
    // The pending transcript when `original` is its text, taken out of pending; else nothing.
    std::optional<Transcript> take_pending(const QString &original);
    void on_ready(const QString &original, const QString &corrected);
    void on_failed(const QString &original, const QString &message, const QString &hint);
    // Starts the deadline of the transcript that waits first, unless it runs already.
    void arm_deadline();
    void on_deadline();

    SettingsService &settings_;
    proofread::ProofreadController &proofread_;
    const ProofreadDeadline deadline_;
    QTimer deadline_timer_;
    std::optional<Transcript> pending_;
    std::deque<Transcript> queue_;
};

}  // namespace dikto
