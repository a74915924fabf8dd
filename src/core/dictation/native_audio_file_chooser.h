// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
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
// toolkit's dialog that the application installs (core links no widgets).
class NativeAudioFileChooser : public QObject {
    Q_OBJECT

public:
    // Shows an open-file dialog with no parent window; returns the selection, empty on cancel.
    using FallbackDialog =
        std::function<QString(const QString &title, const QString &folder, const QString &filter)>;

    using QObject::QObject;

    void set_fallback_dialog(FallbackDialog dialog) { fallback_ = std::move(dialog); }

    // The chosen path, or empty when the user cancelled. Blocks until the dialog closes.
    QString open(const QString &title, const QString &folder) const;

private:
    FallbackDialog fallback_;
};

// The folder a chooser starts in: a `file:` URL or "~" resolved, the home folder when empty, the
// parent folder when it names an existing file.
QString chooser_start_folder(const QString &folder);

}  // namespace dikto::dictation
