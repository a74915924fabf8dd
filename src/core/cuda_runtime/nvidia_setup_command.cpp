// SPDX-License-Identifier: MIT
#include "core/cuda_runtime/nvidia_setup_command.h"

#include "core/cuda_runtime/cuda_runtime_components.h"
#include "core/models/model_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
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
    QString parent = QFileInfo(faster_whisper_runtime_target()).path();
    while (!QFileInfo::exists(parent) && parent != QDir::rootPath()) {
        parent = QFileInfo(parent).path();
    }
    const QString sudo = QFileInfo(parent).isWritable() ? QString() : QStringLiteral("sudo ");
    const QString beside_us =
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + GPU_SETUP_TOOL;
    const QString on_path = QStandardPaths::findExecutable(GPU_SETUP_TOOL);
    const bool found_by_name = !on_path.isEmpty() && QFileInfo(on_path).canonicalFilePath() ==
                                                         QFileInfo(beside_us).canonicalFilePath();
    return sudo + (found_by_name ? GPU_SETUP_TOOL : shell_quoted(beside_us)) +
           QStringLiteral(" install");
}

}  // namespace dikto
