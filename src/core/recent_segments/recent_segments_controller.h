// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>

namespace dikto {

class SettingsService;

// The last few finished dictations, newest first, kept in memory only so that one can be copied
// again with a click. GUI thread only.
class RecentSegmentsController : public QObject {
    Q_OBJECT
    // Each row: {ts: "YYYY-MM-DD HH:MM" local time, source: the model's name, text}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)

public:
    using Clock = std::function<QDateTime()>;
    using ClipboardWriter = std::function<bool(const QString &)>;

    // Without a clock the local time now; without a writer the system clipboard.
    explicit RecentSegmentsController(SettingsService &settings, QObject *parent = nullptr,
                                      Clock clock = {}, ClipboardWriter clipboard = {});

    QVariantList rows() const { return rows_; }
    void record(const QString &text, const QString &source);

public slots:
    void clear();
    bool copy(const QString &text);

signals:
    void rowsChanged();

private:
    // Drops the oldest rows beyond the limit; true when any went.
    bool trim_to_limit();

    SettingsService &settings_;
    const Clock clock_;
    const ClipboardWriter clipboard_;
    QVariantList rows_;
};

}  // namespace dikto
