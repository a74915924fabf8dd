#include "core/vad/silero_model.h"

#include <QCryptographicHash>
#include <QFile>

#include "core/paths/share_dir.h"
#include "core/paths/user_dirs.h"

namespace dikto::vad {

std::filesystem::path silero_model_path() {
    return paths::data_dir() / "vad" / "silero_vad.onnx";
}

std::filesystem::path bundled_silero_model_path() {
    return std::filesystem::path(paths::share_dir().toStdString()) / "vad" / "silero_vad.onnx";
}

std::optional<std::filesystem::path> installed_silero_model() {
    for (const std::filesystem::path &candidate :
         {silero_model_path(), bundled_silero_model_path()}) {
        std::error_code error;
        if (std::filesystem::exists(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<QString> silero_model_problem(const std::filesystem::path &path) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot read %1").arg(file.fileName());
    }
    if (file.size() != SILERO_SIZE) {
        return QStringLiteral("%1 has %2 bytes, expected %3")
            .arg(file.fileName())
            .arg(file.size())
            .arg(SILERO_SIZE);
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    const QByteArray digest = hash.result().toHex();
    if (digest != SILERO_SHA256) {
        return QStringLiteral("%1 has SHA-256 %2, expected %3")
            .arg(file.fileName(), QString::fromLatin1(digest), QString::fromLatin1(SILERO_SHA256));
    }
    return std::nullopt;
}

}  // namespace dikto::vad
