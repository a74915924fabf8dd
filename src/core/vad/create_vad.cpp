#include "core/vad/create_vad.h"

#include <filesystem>

#include "core/log/log.h"
#include "core/vad/amplitude_vad.h"
#include "core/vad/silero_vad.h"

namespace dikto::vad {

std::unique_ptr<VadBackend> create_vad(bool prefer_silero) {
    const std::optional<std::filesystem::path> model = installed_silero_model();
    if (prefer_silero && model) {
        // A file that is there but not the pinned model is worth a line in the log; a missing
        // runtime or model is the normal state of a plain installation.
        if (const std::optional<QString> problem = silero_model_problem(*model)) {
            log::logger("dikto.vad")
                .warning(QStringLiteral("silero_model_refused reason=\"%1\"").arg(*problem));
        } else {
            try {
                auto silero = std::make_unique<SileroVad>(*model);
                log::logger("dikto.vad")
                    .info(QStringLiteral("silero_active model=%1")
                              .arg(QString::fromStdString(model->string())));
                return silero;
            } catch (const std::exception &failure) {
                log::logger("dikto.vad")
                    .info(QStringLiteral("silero_unavailable reason=\"%1\"")
                              .arg(QString::fromUtf8(failure.what())));
            }
        }
    }
    return std::make_unique<AmplitudeVad>();
}

}  // namespace dikto::vad
