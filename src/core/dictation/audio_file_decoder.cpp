// SPDX-License-Identifier: MIT
#include "core/dictation/audio_file_decoder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <cstring>

#include "core/platform/streamed_command.h"

namespace dikto::dictation {
namespace {

bool is_executable_file(const QString &path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

}  // namespace

std::optional<QString> resolve_ffmpeg() {
    const QString found = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (!found.isEmpty() && is_executable_file(found)) {
        return found;
    }
#ifdef Q_OS_MACOS
    for (const char *candidate :
         {"/opt/homebrew/bin/ffmpeg", "/usr/local/bin/ffmpeg", "/opt/local/bin/ffmpeg"}) {
        if (is_executable_file(QString::fromLatin1(candidate))) {
            return QString::fromLatin1(candidate);
        }
    }
#endif
    return std::nullopt;
}

QString ffmpeg_file_argument(const QString &path) {
    return QStringLiteral("file:") + QFileInfo(path).absoluteFilePath();
}

DecodedAudio decode_audio_file(const QString &path, const CommandStop &stop) {
    const auto ffmpeg = resolve_ffmpeg();
    if (!ffmpeg) {
        return {{},
                QCoreApplication::translate("DictationService",
                                            "FFmpeg is required to import audio files.")};
    }
    const QStringList arguments{
        QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
        QStringLiteral("-i"),           ffmpeg_file_argument(path),  QStringLiteral("-f"),
        QStringLiteral("f32le"),        QStringLiteral("-acodec"),   QStringLiteral("pcm_f32le"),
        QStringLiteral("-ac"),          QStringLiteral("1"),         QStringLiteral("-ar"),
        QStringLiteral("16000"),        QStringLiteral("pipe:1")};
    const StreamedRun run =
        run_streamed(*ffmpeg, arguments, qsizetype(MAX_DECODED_SAMPLES * sizeof(float)), stop);
    switch (run.end) {
        case StreamedEnd::not_started:
            return {
                {},
                QCoreApplication::translate("DictationService", "FFmpeg could not be started.")};
        case StreamedEnd::stopped:
            return {{},
                    QCoreApplication::translate("DictationService",
                                                "Decoding the audio file was stopped.")};
        case StreamedEnd::output_limit:
            return {{},
                    QCoreApplication::translate(
                        "DictationService",
                        "The audio file is longer than 4 hours, the longest that can be "
                        "transcribed.")};
        case StreamedEnd::crashed:
        case StreamedEnd::exited:
            break;
    }
    if (run.end == StreamedEnd::crashed || run.exit_code != 0) {
        // The last lines say why; a damaged file may have been warned about for pages before.
        const QStringList lines =
            QString::fromUtf8(run.standard_error).trimmed().split(QLatin1Char('\n'));
        const QString message =
            lines.mid(std::max<qsizetype>(0, lines.size() - 3)).join(QLatin1Char('\n')).trimmed();
        return {{},
                message.isEmpty() ? QCoreApplication::translate("DictationService",
                                                                "Could not decode the audio file.")
                                  : message};
    }
    const std::size_t count = std::size_t(run.standard_output.size()) / sizeof(float);
    if (count < MIN_FILE_SAMPLES) {
        return {{},
                QCoreApplication::translate("DictationService",
                                            "The audio file is too short to transcribe.")};
    }
    DecodedAudio decoded;
    decoded.samples.resize(count);
    // FFmpeg writes little-endian floats, the byte order of every platform this runs on.
    std::memcpy(decoded.samples.data(), run.standard_output.constData(), count * sizeof(float));
    return decoded;
}

}  // namespace dikto::dictation
