// SPDX-License-Identifier: MIT
#include "core/recordings/kept_texts.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSaveFile>

namespace dikto::recordings {
namespace {

// Far more than any dictation's text; a larger file is not one of ours.
constexpr qint64 ENTRY_LIMIT = 64 * 1024 * 1024;

}  // namespace

KeptTexts::KeptTexts(QString folder, QString kind)
    : folder_(std::move(folder)), prefix_(std::move(kind) + QLatin1Char('-')) {}

bool KeptTexts::keep(const QDateTime &ts, const QString &source, const QString &text) {
    if (!QDir().mkpath(folder_) ||
        !QFile::setPermissions(
            folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        return false;
    }
    const QString name = prefix_ + ts.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmsszzz-")) +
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

std::vector<KeptText> KeptTexts::all() const {
    std::vector<KeptText> entries;
    const QDir folder(folder_);
    // Names start with the time, so their order is the dictations' order.
    for (const QString &name :
         folder.entryList({prefix_ + QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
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

void KeptTexts::forget(const KeptText &entry) {
    QFile::remove(entry.file);
}

}  // namespace dikto::recordings
