#include "core/dictation/transcription_language.h"

#include "core/settings/settings_service.h"

namespace dikto::dictation {

QString transcription_language(const SettingsService &settings) {
    const QString auto_detect = QStringLiteral("auto");
    const QString hint = settings.languageHint();
    if (!hint.isEmpty() && hint != auto_detect)
        return hint;
    const QString active = settings.active_language_value();
    if (active.isEmpty() || active == QLatin1String("ml"))
        return auto_detect;
    return active;
}

}  // namespace dikto::dictation
