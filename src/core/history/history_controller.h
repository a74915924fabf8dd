// SPDX-License-Identifier: MIT
#pragma once

#include "core/recordings/kept_texts.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

namespace dikto {

class SettingsService;

namespace history {
class HistoryStore;
}

// The dictation history as the window shows it, fed with every final text. A database that
// cannot be opened leaves the history unavailable (with a reason and a fix hint) and dictation
// unaffected. Database failures after that are logged, never raised. GUI thread only.
class HistoryController : public QObject {
    Q_OBJECT
    // Each row: {id, ts: "YYYY-MM-DD HH:MM" UTC, source: the model's name, text}, newest first.
    // Empty until the first refresh.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(bool available READ available CONSTANT)
    // Both empty while available.
    Q_PROPERTY(QString problem READ problem CONSTANT)
    Q_PROPERTY(QString problemHint READ problemHint CONSTANT)
    // Why the rows could not be read at the last refresh; empty when they were.
    Q_PROPERTY(QString readProblem READ readProblem NOTIFY rowsChanged)
    // Why the latest dictation waits outside the history; empty once it is stored.
    Q_PROPERTY(QString writeProblem READ writeProblem NOTIFY rowsChanged)
    // Rows show only entries whose text or model contains this; empty shows the newest entries.
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)

public:
    using ClipboardWriter = std::function<bool(const QString &)>;

    // Without a store the default database is opened; without a writer the system clipboard.
    explicit HistoryController(SettingsService &settings, QObject *parent = nullptr,
                               std::unique_ptr<history::HistoryStore> store = {},
                               ClipboardWriter clipboard = {});
    ~HistoryController() override;

    QVariantList rows() const { return rows_; }
    bool available() const { return available_; }
    QString problem() const { return problem_; }
    QString problemHint() const { return problem_hint_; }
    QString readProblem() const { return read_problem_; }
    QString writeProblem() const { return write_problem_; }
    QString filter() const { return filter_; }
    void setFilter(const QString &filter);

    // Stores a final text when history is on, and refreshes `rows` once it is stored. When the
    // database stays locked or unwritable, the entry waits in a file and is stored, with the
    // others that wait, at the next dictation or start.
    Q_INVOKABLE void record(const QString &text, const QString &source);

public slots:
    void refresh();
    void purge();
    void remove(qint64 id);
    bool copy(const QString &text);
    void close();

signals:
    void rowsChanged();
    void filterChanged();

private:
    // Moves the entries that wait into the history; false when the database still refuses.
    bool store_pending();

    SettingsService &settings_;
    std::unique_ptr<history::HistoryStore> store_;
    const ClipboardWriter clipboard_;
    bool available_ = true;
    QString problem_;
    QString problem_hint_;
    QString read_problem_;
    QString write_problem_;
    recordings::KeptTexts pending_;
    QString filter_;
    QVariantList rows_;
};

}  // namespace dikto
