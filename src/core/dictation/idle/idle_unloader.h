// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace dikto {
class SettingsService;
}

namespace dikto::dictation {

// Says when the speech model has been idle for the minutes the user chose ("Free the model's
// memory"), counted from the end of the latest dictation. GUI thread.
class IdleUnloader : public QObject {
    Q_OBJECT

public:
    explicit IdleUnloader(SettingsService *settings, QObject *parent = nullptr);

    // Tests count in shorter minutes.
    void set_minute(std::chrono::milliseconds minute);
    // The wait that runs now; nothing while a dictation runs or for "never".
    bool waiting() const { return timer_.isActive(); }
    std::chrono::milliseconds wait() const { return timer_.intervalAsDuration(); }

public slots:
    void dictation_started();
    void dictation_ended();

signals:
    void unloadDue();

private:
    void restart();

    SettingsService *const settings_;
    QTimer timer_;
    std::chrono::milliseconds minute_{std::chrono::minutes(1)};
    bool dictating_ = false;
};

}  // namespace dikto::dictation
