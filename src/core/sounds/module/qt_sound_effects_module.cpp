// libdikto_qt_sound.so: cue playback through Qt Multimedia, opened by the cue player when no
// system player works.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "core/sounds/qt_sound_effects.h"

namespace dikto::sounds {
namespace {

class QtMultimediaSoundEffects : public QtSoundEffects {
public:
    bool output_present() const override { return !QMediaDevices::defaultAudioOutput().isNull(); }

    QObject *create(const QString &path, float volume, QObject *parent,
                    std::function<void()> on_error) const override {
        auto *effect = new QSoundEffect(parent);
        effect->setSource(QUrl::fromLocalFile(path));
        effect->setVolume(volume);
        QObject::connect(effect, &QSoundEffect::statusChanged, effect,
                         [effect, on_error = std::move(on_error)] {
                             if (effect->status() == QSoundEffect::Error) {
                                 on_error();
                             }
                         });
        return effect;
    }

    void play(QObject *effect) const override { static_cast<QSoundEffect *>(effect)->play(); }

    void stop(QObject *effect) const override { static_cast<QSoundEffect *>(effect)->stop(); }
};

}  // namespace
}  // namespace dikto::sounds

extern "C" Q_DECL_EXPORT const dikto::sounds::QtSoundEffects *dikto_qt_sound_effects() {
    static const dikto::sounds::QtMultimediaSoundEffects effects;
    return &effects;
}
