// SPDX-License-Identifier: MIT
#include "core/models/download_failure.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace dikto::models {
namespace {

bool mentions(const QString &detail, std::initializer_list<const char *> words) {
    for (const char *word : words) {
        if (detail.contains(QLatin1String(word), Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

}  // namespace

DownloadFailureText describe_download_failure(const QString &detail) {
    static const QRegularExpression HTTP_STATUS(QStringLiteral("^HTTP (\\d{3})"));
    if (const auto match = HTTP_STATUS.match(detail); match.hasMatch()) {
        return {QCoreApplication::translate("DownloadFailure",
                                            "The server did not hand out the model (HTTP %1).")
                    .arg(match.captured(1)),
                QCoreApplication::translate(
                    "DownloadFailure",
                    "Try again later. If it keeps failing, the model's address may have changed.")};
    }
    if (mentions(detail, {"sha256 mismatch", "size mismatch"})) {
        return {QCoreApplication::translate(
                    "DownloadFailure", "The downloaded file was damaged and has been deleted."),
                QCoreApplication::translate("DownloadFailure", "Try again.")};
    }
    if (mentions(detail, {"no space", "disk full", "quota"})) {
        return {
            QCoreApplication::translate("DownloadFailure", "The disk is full."),
            QCoreApplication::translate("DownloadFailure", "Free some disk space and try again.")};
    }
    if (mentions(detail, {"cannot write", "cannot move", "cannot create", "cannot read"})) {
        return {QCoreApplication::translate("DownloadFailure",
                                            "The model could not be saved on this computer."),
                QCoreApplication::translate(
                    "DownloadFailure",
                    "Check that your home folder is writable and has free space, then try again.")};
    }
    if (mentions(detail, {"resolve", "connect", "timed out", "timeout", "network", "SSL",
                          "certificate", "TLS", "reset by peer", "recv failure", "send failure"})) {
        return {QCoreApplication::translate("DownloadFailure",
                                            "The download server could not be reached."),
                QCoreApplication::translate("DownloadFailure",
                                            "Check your internet connection and try again.")};
    }
    return {QCoreApplication::translate("DownloadFailure", "The download failed."),
            QCoreApplication::translate("DownloadFailure", "Try again.")};
}

}  // namespace dikto::models
