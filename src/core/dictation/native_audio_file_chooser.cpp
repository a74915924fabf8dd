// SPDX-License-Identifier: MIT
#include "core/dictation/native_audio_file_chooser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <utility>

#include "core/dictation/audio_file_paths.h"
#include "core/platform/command_runner.h"

namespace dikto::dictation {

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

NativeAudioFileChooser::~NativeAudioFileChooser() {
    close();
}

bool NativeAudioFileChooser::open(const QString &title, const QString &folder) {
    if (open_) {
        return false;
    }
    open_ = true;
    title_ = title;
    start_folder_ = chooser_start_folder(folder);
    remaining_ = {
        {QStringLiteral("kdialog"),
         {QStringLiteral("--title"), title, QStringLiteral("--getopenfilename"), start_folder_,
          audio_filter()}},
        {QStringLiteral("zenity"),
         {QStringLiteral("--file-selection"), QStringLiteral("--title=") + title,
          QStringLiteral("--filename=") + start_folder_ + QLatin1Char('/'),
          QStringLiteral("--file-filter=") + audio_filter() + QStringLiteral(" | ") + AUDIO_GLOB,
          QStringLiteral("--file-filter=") + all_files_label() + QStringLiteral(" | *")}},
    };
    // The caller learns that the dialog is open before any answer, even an immediate one.
    QMetaObject::invokeMethod(this, &NativeAudioFileChooser::ask_next, Qt::QueuedConnection);
    return true;
}

void NativeAudioFileChooser::close() {
    remaining_.clear();
    if (running_ != nullptr) {
        running_->disconnect(this);
        running_->kill();
        running_->waitForFinished(1000);
        delete std::exchange(running_, nullptr);
    }
    open_ = false;
}

void NativeAudioFileChooser::ask_next() {
    if (!open_) {
        return;
    }
    while (!remaining_.isEmpty()) {
        const Tool tool = remaining_.takeFirst();
        if (!is_on_path(tool.program)) {
            continue;
        }
        running_ = new QProcess(this);
        running_->setStandardInputFile(QProcess::nullDevice());
        connect(running_, &QProcess::finished, this, &NativeAudioFileChooser::on_tool_finished);
        connect(running_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                on_tool_finished();
            }
        });
        running_->start(tool.program, tool.arguments);
        return;
    }
    answer(fallback_ ? fallback_(title_, start_folder_,
                                 audio_filter() + QStringLiteral(";;") + all_files_label() +
                                     QStringLiteral(" (*)"))
                     : QString());
}

void NativeAudioFileChooser::on_tool_finished() {
    QProcess *tool = std::exchange(running_, nullptr);
    tool->deleteLater();
    const bool ran = tool->error() != QProcess::FailedToStart;
    const bool exited = ran && tool->exitStatus() == QProcess::NormalExit;
    if (exited && tool->exitCode() == 0) {
        // The tool ends the path with one line break; spaces are part of the file's name.
        QString path = QString::fromLocal8Bit(tool->readAllStandardOutput());
        if (path.endsWith(QLatin1Char('\n'))) {
            path.chop(1);
        }
        answer(path);
        return;
    }
    // A cancel is a quiet non-zero exit; a tool that cannot show its dialog says why, and the
    // next one is tried.
    if (exited && tool->readAllStandardError().trimmed().isEmpty()) {
        answer(QString());
        return;
    }
    ask_next();
}

void NativeAudioFileChooser::answer(const QString &path) {
    remaining_.clear();
    open_ = false;
    emit chosen(path);
}

}  // namespace dikto::dictation
