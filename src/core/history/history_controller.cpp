// SPDX-License-Identifier: MIT
#include "core/history/history_controller.h"

#include "core/history/history_store.h"
#include "core/log/log.h"
#include "core/paths/user_dirs.h"
#include "core/platform/system_clipboard.h"
#include "core/settings/settings_service.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <filesystem>

namespace dikto {
namespace {

using history::HistoryEntry;
using history::HistoryStore;
using storage::DatabaseError;

const log::Logger &logger() {
    return log::logger("dikto.history");
}

QString hint_for(const std::filesystem::path &path) {
    std::error_code ignored;
    const QString file = QString::fromStdString(path.string());
    if (std::filesystem::exists(path, ignored)) {
        return QCoreApplication::translate(
                   "HistoryController",
                   "Move or delete %1 and restart Dikto; a new, empty history is created.")
            .arg(file);
    }
    return QCoreApplication::translate(
               "HistoryController",
               "Make sure Dikto can write to the folder %1, then restart Dikto.")
        .arg(QString::fromStdString(path.parent_path().string()));
}

QVariantList rows_from(const std::vector<HistoryEntry> &entries) {
    QVariantList rows;
    rows.reserve(static_cast<qsizetype>(entries.size()));
    for (const HistoryEntry &entry : entries) {
        rows.append(QVariantMap{
            {QStringLiteral("id"), QVariant::fromValue<qint64>(entry.id)},
            {QStringLiteral("ts"), entry.ts.left(16).replace(QLatin1Char('T'), QLatin1Char(' '))},
            {QStringLiteral("source"), entry.source},
            {QStringLiteral("text"), entry.text},
        });
    }
    return rows;
}

}  // namespace

HistoryController::HistoryController(SettingsService &settings, QObject *parent,
                                     std::unique_ptr<HistoryStore> store, ClipboardWriter clipboard)
    : QObject(parent),
      settings_(settings),
      store_(std::move(store)),
      clipboard_(clipboard ? std::move(clipboard) : ClipboardWriter(set_clipboard)),
      pending_(QString::fromStdString((paths::state_dir() / "recordings").string()),
               QStringLiteral("history")) {
    if (!store_) {
        const std::filesystem::path path = HistoryStore::default_path();
        try {
            store_ = std::make_unique<HistoryStore>(path);
        } catch (const DatabaseError &error) {
            available_ = false;
            problem_ =
                QCoreApplication::translate("HistoryController", "History is unavailable: %1")
                    .arg(QString::fromUtf8(error.what()));
            problem_hint_ = hint_for(path);
            logger().warning(QStringLiteral("history_unavailable error=%1")
                                 .arg(QString::fromUtf8(error.what())));
        }
    }
    if (settings_.history_enabled_value()) {
        store_pending();
    }
}

bool HistoryController::store_pending() {
    if (!store_) {
        return false;
    }
    for (const recordings::KeptText &entry : pending_.all()) {
        try {
            store_->add(entry.text, entry.source, settings_.history_retention_days_value(),
                        entry.ts);
        } catch (const DatabaseError &error) {
            logger().warning(QStringLiteral("history_pending_add_failed error=%1")
                                 .arg(QString::fromUtf8(error.what())));
            return false;
        }
        pending_.forget(entry);
    }
    return true;
}

HistoryController::~HistoryController() = default;

void HistoryController::setFilter(const QString &filter) {
    if (filter == filter_) {
        return;
    }
    filter_ = filter;
    emit filterChanged();
    refresh();
}

void HistoryController::record(const QString &text, const QString &source) {
    if (text.isEmpty() || !settings_.history_enabled_value()) {
        return;
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The entries that wait go first, so that the history keeps the dictations' order.
    if (store_pending()) {
        try {
            store_->add(text, source, settings_.history_retention_days_value(), now);
            write_problem_.clear();
            refresh();
            return;
        } catch (const DatabaseError &error) {
            logger().warning(
                QStringLiteral("history_add_failed error=%1").arg(QString::fromUtf8(error.what())));
        }
    }
    write_problem_ =
        pending_.keep(now, source, text)
            ? QCoreApplication::translate(
                  "HistoryController",
                  "The history could not store the latest dictation: its database is locked or "
                  "cannot be written. The text waits in %1 and is added at the next dictation "
                  "or start.")
                  .arg(pending_.folder())
            : QCoreApplication::translate(
                  "HistoryController",
                  "The history could not store the latest dictation, nor keep it in %1. Copy its "
                  "text from the Dictation page.")
                  .arg(pending_.folder());
    emit rowsChanged();
}

void HistoryController::refresh() {
    rows_.clear();
    read_problem_.clear();
    if (store_) {
        const QString query = filter_.trimmed();
        try {
            rows_ = rows_from(query.isEmpty() ? store_->recent() : store_->search(query));
        } catch (const DatabaseError &error) {
            logger().warning(QStringLiteral("history_read_failed error=%1")
                                 .arg(QString::fromUtf8(error.what())));
            read_problem_ = QCoreApplication::translate(
                "HistoryController",
                "The history could not be read. Close other programs that may use it, then "
                "search again; the log names the cause.");
        }
    }
    emit rowsChanged();
}

void HistoryController::purge() {
    if (store_) {
        try {
            store_->purge();
        } catch (const DatabaseError &error) {
            logger().warning(QStringLiteral("history_purge_failed error=%1")
                                 .arg(QString::fromUtf8(error.what())));
        }
    }
    refresh();
}

void HistoryController::remove(qint64 id) {
    if (store_) {
        try {
            store_->remove(id);
        } catch (const DatabaseError &error) {
            logger().warning(QStringLiteral("history_remove_failed error=%1")
                                 .arg(QString::fromUtf8(error.what())));
        }
    }
    refresh();
}

bool HistoryController::copy(const QString &text) {
    return !text.isEmpty() && clipboard_(text);
}

void HistoryController::close() {
    if (store_) {
        store_->close();
        store_.reset();
    }
}

}  // namespace dikto
