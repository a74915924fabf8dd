// SPDX-License-Identifier: MIT
#include "core/history/pending_entries.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSaveFile>

namespace dikto::history {
namespace {

const QString PREFIX = QStringLiteral("history-");
// Far more than any dictation's text; a larger file is not one of ours.
constexpr qint64 ENTRY_LIMIT = 64 * 1024 * 1024;

}  // namespace

PendingEntries::PendingEntries(QString folder) : folder_(std::move(folder)) {}

bool PendingEntries::keep(const QDateTime &ts, const QString &source, const QString &text) {
    if (!QDir().mkpath(folder_) ||
        !QFile::setPermissions(
            folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        return false;
    }
    const QString name = PREFIX + ts.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmsszzz-")) +
                         QString::number(QRandomGenerator::global()->generate() | 0x10000000U, 16) +
                         QStringLiteral(".json");
    QSaveFile file(folder_ + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(QJsonObject{
                                 {QStringLiteral("ts"), ts.toUTC().toString(Qt::ISODateWithMs)},
                                 {QStringLiteral("source"), source},
                                 {QStringLiteral("text"), text},
                             })
                   .toJson(QJsonDocument::Compact));
    return file.commit();
}

std::vector<PendingEntry> PendingEntries::all() const {
    std::vector<PendingEntry> entries;
    const QDir folder(folder_);
    // Names start with the time, so their order is the dictations' order.
    for (const QString &name :
         folder.entryList({PREFIX + QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly) || file.size() > ENTRY_LIMIT) {
            continue;
        }
        const QJsonObject entry = QJsonDocument::fromJson(file.readAll()).object();
        const QDateTime ts =
            QDateTime::fromString(entry.value(QStringLiteral("ts")).toString(), Qt::ISODateWithMs);
        const QString text = entry.value(QStringLiteral("text")).toString();
        if (ts.isValid() && !text.isEmpty()) {
            entries.push_back(
                {ts, entry.value(QStringLiteral("source")).toString(), text, file.fileName()});
        }
    }
    return entries;
}

void PendingEntries::forget(const PendingEntry &entry) {
    QFile::remove(entry.file);
}

}  // namespace dikto::history
