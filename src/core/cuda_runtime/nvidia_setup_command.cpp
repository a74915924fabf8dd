// SPDX-License-Identifier: MIT
#include "core/cuda_runtime/nvidia_setup_command.h"

#include "core/cuda_runtime/cuda_runtime_components.h"
#include "core/models/model_registry.h"
#include "core/paths/share_dir.h"

#include <QDir>
#include <QFileInfo>

#include <QRegularExpression>
#include <QStringList>

namespace dikto {

QString shell_quoted(const QString &text) {
    static const QRegularExpression plain_word(QStringLiteral("^[A-Za-z0-9@%+=:,./_-]+$"));
    if (plain_word.match(text).hasMatch()) {
        return text;
    }
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\"'\"'"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString nvidia_setup_command(const models::CatalogModel &model) {
    const QString venv = shell_quoted(models::external_runtime_dir(model));
    const QString python = shell_quoted(models::external_runtime_python(model));
    const QString packages =
        model.engine == QLatin1String("canary")
            ? QStringLiteral("'nemo_toolkit[asr]' soundfile")
            : QStringLiteral("torch torchaudio transformers accelerate librosa soundfile");
    return QStringList{
        QStringLiteral("python3.11 -m venv ") + venv,
        python + QStringLiteral(" -m pip install --upgrade pip"),
        python + QStringLiteral(" -m pip install ") + packages,
    }
        .join(QLatin1Char('\n'));
}

QString faster_whisper_setup_command() {
    const QString runtime = QDir::cleanPath(QString::fromStdString(
        paths::private_library_candidates(FASTER_WHISPER_RUNTIME.toStdString()).back()));
    QString parent = QFileInfo(runtime).path();
    while (!QFileInfo::exists(parent) && parent != QDir::rootPath()) {
        parent = QFileInfo(parent).path();
    }
    const QString sudo = QFileInfo(parent).isWritable() ? QString() : QStringLiteral("sudo ");
    return QStringList{
        sudo + QStringLiteral("python3 -m venv ") + shell_quoted(runtime),
        sudo + shell_quoted(faster_whisper_runtime_in(runtime).interpreter) +
            QStringLiteral(" -m pip install faster-whisper"),
    }
        .join(QLatin1Char('\n'));
}

}  // namespace dikto
