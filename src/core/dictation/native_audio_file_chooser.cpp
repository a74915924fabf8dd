// SPDX-License-Identifier: MIT
#include "core/dictation/native_audio_file_chooser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <optional>

#include "core/dictation/audio_file_paths.h"
#include "core/platform/captured_command.h"
#include "core/platform/command_runner.h"

namespace dikto::dictation {
namespace {

// A dialog tool's answer: the chosen path, or empty for a cancel. Absent when the tool is not
// installed or failed, so that the next one is tried.
std::optional<QString> ask_tool(const QString &program, const QStringList &arguments) {
    if (!is_on_path(program)) {
        return std::nullopt;
    }
    const CapturedRun run = run_captured(program, arguments, NO_TIME_LIMIT);
    if (run.outcome == CommandOutcome::succeeded) {
        // The tool ends the path with one line break; spaces are part of the file's name.
        QString path = run.standard_output;
        if (path.endsWith(QLatin1Char('\n'))) {
            path.chop(1);
        }
        return path;
    }
    if (run.ran_to_end() && run.standard_error.trimmed().isEmpty()) {
        return QString();
    }
    return std::nullopt;
}

}  // namespace

QString audio_filter() {
    return QCoreApplication::translate("NativeAudioFileChooser", "Audio files (%1)")
        .arg(AUDIO_GLOB);
}

QString all_files_label() {
    return QCoreApplication::translate("NativeAudioFileChooser", "All files");
}

QString chooser_start_folder(const QString &folder) {
    QString path = folder.trimmed().isEmpty() ? QDir::homePath() : local_path(folder);
    if (path.isEmpty()) {
        path = QDir::homePath();
    }
    const QFileInfo info(path);
    return info.isFile() ? info.absolutePath() : path;
}

QString NativeAudioFileChooser::open(const QString &title, const QString &folder) const {
    const QString start = chooser_start_folder(folder);
    if (const auto answer =
            ask_tool(QStringLiteral("kdialog"),
                     {QStringLiteral("--title"), title, QStringLiteral("--getopenfilename"), start,
                      audio_filter()})) {
        return *answer;
    }
    if (const auto answer = ask_tool(
            QStringLiteral("zenity"),
            {QStringLiteral("--file-selection"), QStringLiteral("--title=") + title,
             QStringLiteral("--filename=") + start + QLatin1Char('/'),
             QStringLiteral("--file-filter=") + audio_filter() + QStringLiteral(" | ") + AUDIO_GLOB,
             QStringLiteral("--file-filter=") + all_files_label() + QStringLiteral(" | *")})) {
        return *answer;
    }
    if (!fallback_) {
        return {};
    }
    return fallback_(
        title, start,
        audio_filter() + QStringLiteral(";;") + all_files_label() + QStringLiteral(" (*)"));
}

}  // namespace dikto::dictation
