// SPDX-License-Identifier: MIT
#include "core/proofread/prompts.h"

#include "core/proofread/proofread_types.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace dikto::proofread {

namespace {

QString reinstall_hint() {
    return QCoreApplication::translate("ProofreadProvider", "Reinstall Dikto and try again.");
}

ProofreadError unavailable() {
    return ProofreadError(QCoreApplication::translate(
                              "ProofreadProvider", "Bundled proofreading prompts are unavailable."),
                          reinstall_hint());
}

}  // namespace

bool is_level(const QString &level) {
    for (const std::string_view known : LEVELS) {
        if (level == QLatin1StringView(known.data(), static_cast<qsizetype>(known.size()))) {
            return true;
        }
    }
    return false;
}

QString builtin_prompts_dir() {
    return QStringLiteral(":/dikto/proofread/prompts");
}

QString load_prompt(const QString &level, const QString &language, const QString &prompts_dir) {
    if (!is_level(level)) {
        throw std::invalid_argument("unknown level: " + level.toStdString());
    }
    const QString file_language = language == QLatin1String("sv") ? language : QStringLiteral("en");
    QFile file(prompts_dir + QLatin1Char('/') + file_language + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly)) {
        throw unavailable();
    }
    QJsonParseError parse_error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse_error);
    if (parse_error.error != QJsonParseError::NoError || !document.isObject() ||
        !document.object().contains(level)) {
        throw unavailable();
    }
    const QJsonValue prompt = document.object().value(level);
    if (!prompt.isString() || prompt.toString().trimmed().isEmpty()) {
        throw ProofreadError(QCoreApplication::translate(
                                 "ProofreadProvider", "Bundled proofreading prompts are invalid."),
                             reinstall_hint());
    }
    return prompt.toString();
}

}  // namespace dikto::proofread
