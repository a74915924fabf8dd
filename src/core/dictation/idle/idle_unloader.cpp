// SPDX-License-Identifier: MIT
#include "core/dictation/idle/idle_unloader.h"

#include "core/settings/settings_service.h"

namespace dikto::dictation {

IdleUnloader::IdleUnloader(SettingsService *settings, QObject *parent)
    : QObject(parent), settings_(settings) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &IdleUnloader::unloadDue);
    connect(settings_, &SettingsService::modelUnloadAfterChanged, this, [this] {
        if (!dictating_) {
            restart();
        }
    });
}

void IdleUnloader::set_minute(std::chrono::milliseconds minute) {
    minute_ = minute;
}

void IdleUnloader::dictation_started() {
    dictating_ = true;
    timer_.stop();
}

void IdleUnloader::dictation_ended() {
    dictating_ = false;
    restart();
}

void IdleUnloader::restart() {
    bool numeric = false;
    const int minutes = settings_->modelUnloadAfter().toInt(&numeric);
    if (!numeric || minutes <= 0) {
        timer_.stop();
        return;
    }
    timer_.start(minute_ * minutes);
}

}  // namespace dikto::dictation
