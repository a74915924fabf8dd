#include "core/sounds/qt_sound_effects.h"

#include <memory>
#include <stdexcept>

#include "core/paths/share_dir.h"
#include "core/platform/runtime_library.h"

namespace dikto::sounds {

namespace {

struct LoadedModule {
    const QtSoundEffects *effects = nullptr;
    QString error;
};

LoadedModule load_module() {
    const std::vector<std::string> candidates =
        paths::private_library_candidates(QT_SOUND_MODULE_NAME);
    using Entry = const QtSoundEffects *(*)();
    Entry entry = nullptr;
    try {
        // The sound objects the module creates need it loaded for the rest of the process.
        platform::RuntimeLibrary::open(candidates, platform::RuntimeLibrary::Residency::UntilExit,
                                       [&entry](const platform::RuntimeLibrary &module) {
                                           module.resolve(QT_SOUND_EFFECTS_ENTRY, entry);
                                       });
    } catch (const std::runtime_error &error) {
        return {nullptr, QString::fromStdString(error.what())};
    }
    return {entry(), QString()};
}

}  // namespace

const QtSoundEffects *qt_sound_effects(QString *error) {
    static const LoadedModule loaded = load_module();
    if (error != nullptr) {
        *error = loaded.error;
    }
    return loaded.effects;
}

}  // namespace dikto::sounds
