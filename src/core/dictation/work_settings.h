#pragma once

#include <QString>

#include <memory>
#include <mutex>

namespace dikto {
class SettingsService;
}

namespace dikto::dictation {

// What a transcription worker and an engine load read from the settings, copied on the GUI thread.
// Worker and load threads are never waited for, so they read this copy instead of the settings
// service, which goes away with the application while they may still run.
struct WorkSettings {
    QString engine;
    QString transcription_mode;
    QString language_hint;
    QString active_language;
    int stt_threads = 0;
    QString stt_device;
    // The models_dir setting: empty for the default models folder.
    QString models_dir;

    bool operator==(const WorkSettings &) const = default;
};

// Copies the fields; call on the GUI thread, which is the only writer of the settings.
WorkSettings work_settings(const SettingsService &settings);

// The latest WorkSettings, shared by the dictation service, its engine cache, the engine factory
// and every worker, so it lives as long as the last of them. The GUI thread publishes; any thread
// reads.
class SharedWorkSettings {
public:
    explicit SharedWorkSettings(WorkSettings settings) : settings_(std::move(settings)) {}

    // A copy of the settings now and, until `settings` is destroyed, after each change of a field
    // that WorkSettings holds (stt_threads and models_dir are read from the file at start-up
    // only). Call it before connecting handlers of the same change signals: Qt calls them in
    // connection order, so they find the new values already published.
    static std::shared_ptr<SharedWorkSettings> following(SettingsService *settings);

    WorkSettings current() const;
    void publish(WorkSettings settings);

private:
    mutable std::mutex mutex_;  // guards settings_
    WorkSettings settings_;
};

}  // namespace dikto::dictation
