// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

namespace dikto::dictation {

// The audio file types the chooser offers; any file FFmpeg reads is accepted all the same.
inline const QStringList AUDIO_EXTENSIONS{
    QStringLiteral("mp3"),  QStringLiteral("ogg"),  QStringLiteral("oga"),
    QStringLiteral("opus"), QStringLiteral("wav"),  QStringLiteral("m4a"),
    QStringLiteral("aac"),  QStringLiteral("flac"), QStringLiteral("webm")};
inline const QString AUDIO_GLOB =
    QStringLiteral("*.mp3 *.ogg *.oga *.opus *.wav *.m4a *.aac *.flac *.webm");
// "Audio files (*.mp3 …)" in the interface language, for the dialogs' file type lists.
QString audio_filter();
// "All files" in the interface language.
QString all_files_label();

// Asks the user for an audio file with the desktop's own dialog: kdialog, then zenity, then the
// toolkit's dialog that the application installs (core links no widgets). The dialog tools run as
// child processes watched by the event loop, so the application keeps answering while one is open.
class NativeAudioFileChooser : public QObject {
    Q_OBJECT

public:
    // Shows an open-file dialog with no parent window; returns the selection, empty on cancel.
    using FallbackDialog =
        std::function<QString(const QString &title, const QString &folder, const QString &filter)>;

    using QObject::QObject;
    ~NativeAudioFileChooser() override;

    void set_fallback_dialog(FallbackDialog dialog) { fallback_ = std::move(dialog); }

    // Opens the dialog and returns at once; `chosen` follows once the user has answered. False
    // when a dialog is already open.
    bool open(const QString &title, const QString &folder);
    bool is_open() const { return open_; }
    // Closes an open dialog tool without an answer (at quit).
    void close();

signals:
    // The chosen path, or empty when the user cancelled.
    void chosen(const QString &path);

private:
    struct Tool {
        QString program;
        QStringList arguments;
    };
    void ask_next();
    void on_tool_finished();
    void answer(const QString &path);

    FallbackDialog fallback_;
    bool open_ = false;
    QString title_;
    QString start_folder_;
    QList<Tool> remaining_;
    QProcess *running_ = nullptr;
};

// The folder a chooser starts in: a `file:` URL or "~" resolved, the home folder when empty, the
// parent folder when it names an existing file.
QString chooser_start_folder(const QString &folder);

}  // namespace dikto::dictation
