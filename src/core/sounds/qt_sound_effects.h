#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace dikto::sounds {

// The Qt Multimedia half of the cue player. It lives in a module of its own
// (libdikto_qt_sound.so) that is opened on the first fallback cue: Qt Multimedia and the codec
// and audio-server libraries it pulls in would otherwise slow down every start of dikto, which
// mostly plays its cues through a system player. GUI thread only.
class QtSoundEffects {
public:
    virtual ~QtSoundEffects() = default;

    // Whether the desktop has a default audio output at all.
    virtual bool output_present() const = 0;
    // A sound effect for the WAV file, owned by `parent`; `on_error` runs when the file or the
    // output fails, which Qt reports asynchronously.
    virtual QObject *create(const QString &path, float volume, QObject *parent,
                            std::function<void()> on_error) const = 0;
    virtual void play(QObject *effect) const = 0;
    virtual void stop(QObject *effect) const = 0;
};

// The function the module exports, returning its single instance.
inline constexpr const char *QT_SOUND_EFFECTS_ENTRY = "dikto_qt_sound_effects";
inline constexpr const char *QT_SOUND_MODULE_NAME = "libdikto_qt_sound.so";

// Opens the module once: beside the executable, then in ../lib/dikto. Absent, with the loader's
// message in `error`, when neither place has a usable one.
const QtSoundEffects *qt_sound_effects(QString *error);

}  // namespace dikto::sounds
