// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

#include <filesystem>

namespace dikto::autostart {

// The "Start Dikto at login" switch: on while the autostart entry exists. Turning it on writes the
// entry for this executable, turning it off removes it. Lives on the GUI thread.
class AutostartService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    // Why the last change failed, with what to do about it; empty after a change that worked.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    explicit AutostartService(QString executable, QObject *parent = nullptr);

    bool enabled() const;
    void setEnabled(bool on);
    QString error() const { return error_; }

signals:
    void enabledChanged();
    void errorChanged();

private:
    void set_error(const QString &error);

    const QString executable_;
    QString error_;
};

}  // namespace dikto::autostart
