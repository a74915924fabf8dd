// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <deque>
#include <optional>

namespace dikto {
class SettingsService;
}

namespace dikto::proofread {
class ProofreadController;
}

namespace dikto {

// Turns each raw transcript into exactly one final text: proofread first when automatic
// proofreading is on, else (or when proofreading fails) the raw text. Transcripts leave strictly
// in arrival order, so the clipboard, the typing and the lists all get the same, settled text.
// GUI thread only.
class FinalizationPipeline : public QObject {
    Q_OBJECT

public:
    FinalizationPipeline(SettingsService &settings, proofread::ProofreadController &proofread,
                         QObject *parent = nullptr);

    std::size_t queued() const { return queue_.size(); }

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

    SettingsService &settings_;
    proofread::ProofreadController &proofread_;
    std::optional<Transcript> pending_;
    std::deque<Transcript> queue_;
};

}  // namespace dikto
