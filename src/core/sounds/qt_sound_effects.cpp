#include "core/sounds/qt_sound_effects.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace dikto::sounds {

namespace {

struct LoadedModule {
    const QtSoundEffects *effects = nullptr;
    QString error;
};

LoadedModule load_module() {
    const QString executable_dir = QCoreApplication::applicationDirPath();
    const QString name = QString::fromLatin1(QT_SOUND_MODULE_NAME);
    QStringList errors;
    for (const QString &candidate : {executable_dir + QLatin1Char('/') + name,
                                     executable_dir + QStringLiteral("/../lib/dikto/") + name}) {
        // QLibrary keeps the module loaded after it goes away, which the sound objects need.
        QLibrary library(candidate);
        using Entry = const QtSoundEffects *(*)();
        const auto entry = reinterpret_cast<Entry>(library.resolve(QT_SOUND_EFFECTS_ENTRY));
        if (entry != nullptr) {
            return {entry(), QString()};
        }
        errors.append(library.errorString());
    }
    return {nullptr, errors.join(QStringLiteral("; "))};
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
