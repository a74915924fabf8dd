#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace dikto::sounds {

// A command-line sound player found on the search path.
struct SystemPlayer {
    QString executable;     // full path
    QStringList arguments;  // before the file

    bool operator==(const SystemPlayer &) const = default;
};

// Plays the short start, stop and error cues. Cues are optional: every failure ends in silence.
// It prefers the desktop's command-line players, started detached, and falls back to Qt
// Multimedia. GUI thread only.
class CuePlayer : public QObject {
    Q_OBJECT

public:
    static const QStringList CUES;
    static constexpr float FALLBACK_VOLUME = 0.65F;

    // Looks for a system player once. Without a folder, the built-in data/sounds.
    explicit CuePlayer(const QString &sounds_dir = QString(), QObject *parent = nullptr);
    ~CuePlayer() override;

    // The built-in cues beside the executable: share/dikto/data/sounds.
    static QString default_sounds_dir();

    const std::optional<SystemPlayer> &system_player() const { return system_player_; }
    bool is_broken() const { return broken_; }

public slots:
    // Plays "start", "stop" or "error"; anything else, or a broken player, does nothing.
    void play(const QString &cue);
    // Releases the Qt sound effects now, while the application is fully alive (tearing them down
    // with the application object crashes PipeWire-based backends), and stays silent for good.
    void shutdown();

private:
    static std::optional<SystemPlayer> find_system_player();
    bool play_system(const QString &path);
    void play_fallback(const QString &cue, const QString &path);

    QString sounds_dir_;
    std::optional<SystemPlayer> system_player_;
    QHash<QString, QObject *> effects_;  // Qt sound effects, owned through the Qt parent
    bool broken_ = false;
};

}  // namespace dikto::sounds
