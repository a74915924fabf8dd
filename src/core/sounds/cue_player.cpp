#include "core/sounds/cue_player.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <utility>

#include "core/log/log.h"
#include "core/paths/share_dir.h"
#include "core/sounds/qt_sound_effects.h"

namespace dikto::sounds {
namespace {

// In order of preference, with the arguments that go before the file.
const std::pair<const char *, QStringList> SYSTEM_PLAYERS[] = {
    {"pw-play", {}},
    {"paplay", {}},
    {"aplay", {QStringLiteral("-q")}},
    {"canberra-gtk-play", {QStringLiteral("-f")}},
};

}  // namespace

const QStringList CuePlayer::CUES = {QStringLiteral("start"), QStringLiteral("stop"),
                                     QStringLiteral("error")};

CuePlayer::CuePlayer(const QString &sounds_dir, QObject *parent)
    : QObject(parent),
      sounds_dir_(sounds_dir.isEmpty() ? default_sounds_dir() : sounds_dir),
      system_player_(find_system_player()) {}

CuePlayer::~CuePlayer() = default;

QString CuePlayer::default_sounds_dir() {
    return paths::share_dir() + QStringLiteral("/data/sounds");
}

std::optional<SystemPlayer> CuePlayer::find_system_player() {
    for (const auto &[name, arguments] : SYSTEM_PLAYERS) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty()) {
            return SystemPlayer{path, arguments};
        }
    }
    return std::nullopt;
}

void CuePlayer::play(const QString &cue) {
    if (broken_ || !CUES.contains(cue)) {
        return;
    }
    const QString path = QDir(sounds_dir_).filePath(cue + QStringLiteral(".wav"));
    if (system_player_) {
        if (play_system(path)) {
            return;
        }
        log::logger("dikto.sounds")
            .info(QStringLiteral("cue_player_failed player=%1").arg(system_player_->executable));
        system_player_.reset();
    }
    play_fallback(cue, path);
}

bool CuePlayer::play_system(const QString &path) {
    // startDetached puts the player in a session of its own, so it outlives nothing of ours
    // and is never waited for.
    QProcess process;
    process.setProgram(system_player_->executable);
    process.setArguments(system_player_->arguments + QStringList{path});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

void CuePlayer::play_fallback(const QString &cue, const QString &path) {
    QString module_error;
    const QtSoundEffects *qt_sound = qt_sound_effects(&module_error);
    if (qt_sound == nullptr) {
        log::logger("dikto.sounds")
            .info(QStringLiteral("cue_fallback_unavailable module=%1").arg(module_error));
        broken_ = true;
        return;
    }
    QObject *effect = effects_.value(cue);
    if (effect == nullptr) {
        if (!qt_sound->output_present()) {
            log::logger("dikto.sounds").info(QStringLiteral("cue_fallback_unavailable"));
            broken_ = true;
            return;
        }
        effect = qt_sound->create(path, FALLBACK_VOLUME, this, [this] {
            if (!broken_) {
                log::logger("dikto.sounds").info(QStringLiteral("cue_fallback_failed"));
                broken_ = true;
            }
        });
        effects_.insert(cue, effect);
    }
    qt_sound->play(effect);
}

void CuePlayer::shutdown() {
    if (!effects_.isEmpty()) {
        const QtSoundEffects *qt_sound = qt_sound_effects(nullptr);
        for (QObject *effect : std::as_const(effects_)) {
            qt_sound->stop(effect);
            delete effect;
        }
    }
    effects_.clear();
    broken_ = true;
}

}  // namespace dikto::sounds
