// SPDX-License-Identifier: MIT
#include "core/autostart/autostart_service.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <utility>

#include "core/autostart/autostart_entry.h"

namespace dikto::autostart {

AutostartService::AutostartService(QString executable, QObject *parent)
    : QObject(parent), executable_(std::move(executable)) {}

bool AutostartService::enabled() const {
    std::error_code ignored;
    return std::filesystem::exists(entry_path(), ignored);
}

void AutostartService::setEnabled(bool on) {
    const bool before = enabled();
    const std::filesystem::path path = entry_path();
    const QString file_name = QString::fromStdString(path.string());
    std::error_code failure;
    if (on) {
        std::filesystem::create_directories(path.parent_path(), failure);
        QSaveFile file(file_name);
        if (failure || !file.open(QIODevice::WriteOnly) ||
            file.write(entry_text(executable_).toUtf8()) < 0 || !file.commit()) {
            set_error(QCoreApplication::translate(
                          "AutostartService",
                          "Could not write %1. Check that the folder is writable and try again.")
                          .arg(file_name));
        } else {
            set_error({});
        }
    } else if (!std::filesystem::remove(path, failure) && failure) {
        set_error(
            QCoreApplication::translate(
                "AutostartService",
                "Could not remove %1. Delete the file by hand to stop Dikto starting at login.")
                .arg(file_name));
    } else {
        set_error({});
    }
    if (enabled() != before) {
        emit enabledChanged();
    }
}

void AutostartService::set_error(const QString &error) {
    if (error != error_) {
        error_ = error;
        emit errorChanged();
    }
}

}  // namespace dikto::autostart
