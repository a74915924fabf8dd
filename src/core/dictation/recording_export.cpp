// SPDX-License-Identifier: MIT
#include "core/dictation/recording_export.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryFile>
#include <QtEndian>

#include <algorithm>

#include "core/audio/audio_format.h"
#include "core/dictation/audio_file_decoder.h"
#include "core/platform/streamed_command.h"

namespace dikto::dictation {
namespace {

QString another_location_hint() {
    return QCoreApplication::translate("DictationService", "Pick another location and try again.");
}

void append_u32(QByteArray &bytes, quint32 value) {
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

void append_u16(QByteArray &bytes, quint16 value) {
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

// FFmpeg's messages about an export are short; this only keeps a broken one from flooding memory.
constexpr qsizetype EXPORT_OUTPUT_LIMIT = 1 << 20;

}  // namespace

QByteArray wav_bytes(std::span<const float> audio) {
    const quint32 data_size = quint32(audio.size() * 2);
    QByteArray bytes;
    bytes.reserve(qsizetype(44 + data_size));
    bytes.append("RIFF", 4);
    append_u32(bytes, 36 + data_size);
    bytes.append("WAVEfmt ", 8);
    append_u32(bytes, 16);  // size of the format chunk
    append_u16(bytes, 1);   // PCM
    append_u16(bytes, 1);   // channels
    append_u32(bytes, audio::TARGET_RATE);
    append_u32(bytes, audio::TARGET_RATE * 2);  // bytes per second
    append_u16(bytes, 2);                       // bytes per frame
    append_u16(bytes, 16);                      // bits per sample
    bytes.append("data", 4);
    append_u32(bytes, data_size);
    for (const float sample : audio) {
        append_u16(bytes, quint16(qint16(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
    }
    return bytes;
}

ErrorText write_wav(const QString &path, std::span<const float> audio) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(wav_bytes(audio)) < 0 || !file.commit()) {
        return {file.errorString(), another_location_hint()};
    }
    return {};
}

ErrorText write_ogg(const QString &path, std::span<const float> audio) {
    const auto ffmpeg = resolve_ffmpeg();
    if (!ffmpeg) {
        return {QCoreApplication::translate(
                    "DictationService", "Saving as Ogg Opus needs FFmpeg, which is not installed."),
                QCoreApplication::translate("DictationService",
                                            "Install the ffmpeg package, or choose WAV under "
                                            "Settings → Recordings → Recording format.")};
    }
    // A unique, user-only name, removed when this returns.
    QTemporaryFile wav(QDir::tempPath() + QStringLiteral("/dikto-recording-XXXXXX.wav"));
    if (!wav.open() || wav.write(wav_bytes(audio)) < 0 || !wav.flush()) {
        return {wav.errorString(), QCoreApplication::translate(
                                       "DictationService", "Free some disk space and try again.")};
    }
    wav.close();
    // The container is named, so that a target keeping a .wav name still gets Ogg data.
    const QStringList arguments{QStringLiteral("-y"),        QStringLiteral("-hide_banner"),
                                QStringLiteral("-loglevel"), QStringLiteral("error"),
                                QStringLiteral("-i"),        ffmpeg_file_argument(wav.fileName()),
                                QStringLiteral("-c:a"),      QStringLiteral("libopus"),
                                QStringLiteral("-b:a"),      QStringLiteral("48k"),
                                QStringLiteral("-f"),        QStringLiteral("ogg"),
                                ffmpeg_file_argument(path)};
    const CommandStop never;
    const StreamedRun run = run_streamed(*ffmpeg, arguments, EXPORT_OUTPUT_LIMIT, never);
    if (run.end == StreamedEnd::exited && run.exit_code == 0) {
        return {};
    }
    QString message = QString::fromUtf8(run.standard_error).trimmed();
    if (message.isEmpty()) {
        message = QString::fromUtf8(run.standard_output).trimmed();
    }
    return {message.isEmpty()
                ? QCoreApplication::translate("DictationService", "FFmpeg failed to export OGG.")
                : message,
            another_location_hint()};
}

}  // namespace dikto::dictation
