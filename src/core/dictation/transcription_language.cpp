#include "core/dictation/transcription_language.h"

#include "core/dictation/work_settings.h"

namespace dikto::dictation {

QString transcription_language(const WorkSettings &settings) {
    const QString auto_detect = QStringLiteral("auto");
    const QString &hint = settings.language_hint;
    if (!hint.isEmpty() && hint != auto_detect)
        return hint;
    const QString &active = settings.active_language;
    if (active.isEmpty() || active == QLatin1String("ml"))
        return auto_detect;
    return active;
}

}  // namespace dikto::dictation
