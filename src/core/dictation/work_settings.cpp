#include "core/dictation/work_settings.h"

#include "core/settings/settings_service.h"

namespace dikto::dictation {

WorkSettings work_settings(const SettingsService &settings) {
    return {.engine = settings.engine_value(),
            .transcription_mode = settings.transcription_mode_value(),
            .language_hint = settings.languageHint(),
            .active_language = settings.active_language_value(),
            .stt_threads = settings.stt_threads_value(),
            .stt_device = settings.stt_device_value(),
            .models_dir = settings.models_dir_value()};
}

std::shared_ptr<SharedWorkSettings> SharedWorkSettings::following(SettingsService *settings) {
    auto shared = std::make_shared<SharedWorkSettings>(work_settings(*settings));
    // A weak handle: the connections live with the settings service and must not keep the copy
    // alive after everybody else has let it go.
    const auto republish = [settings, weak = std::weak_ptr<SharedWorkSettings>(shared)] {
        if (const auto alive = weak.lock())
            alive->publish(work_settings(*settings));
    };
    QObject::connect(settings, &SettingsService::engineChanged, settings, republish);
    QObject::connect(settings, &SettingsService::transcriptionModeChanged, settings, republish);
    QObject::connect(settings, &SettingsService::languageHintChanged, settings, republish);
    QObject::connect(settings, &SettingsService::activeLanguageChanged, settings, republish);
    QObject::connect(settings, &SettingsService::sttDeviceChanged, settings, republish);
    return shared;
}

WorkSettings SharedWorkSettings::current() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

void SharedWorkSettings::publish(WorkSettings settings) {
    std::lock_guard lock(mutex_);
    settings_ = std::move(settings);
}

}  // namespace dikto::dictation
