// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

#include "core/audio/audio_format.h"

namespace dikto {
class CommandStop;
}

namespace dikto::dictation {

// The longest audio a file may decode to: four hours at 16 kHz, about 920 MB of samples.
inline constexpr std::size_t MAX_DECODED_SAMPLES = std::size_t{4} * 3600 * audio::TARGET_RATE;

// Shorter audio is refused: 0.3 s.
inline constexpr std::size_t MIN_FILE_SAMPLES = audio::TARGET_RATE * 3 / 10;

// The FFmpeg executable: `ffmpeg` on the search path (on macOS also the usual package-manager
// locations), when it is a regular executable file.
std::optional<QString> resolve_ffmpeg();

// The samples of a decoded file, or the error text when it could not be decoded.
struct DecodedAudio {
    audio::Samples samples;
    QString error;

    bool operator==(const DecodedAudio &) const = default;
};

// Decodes any file FFmpeg reads to 16 kHz mono float samples. Blocks until FFmpeg ends, or is
// killed when `stop` is requested or the audio runs past MAX_DECODED_SAMPLES.
DecodedAudio decode_audio_file(const QString &path, const CommandStop &stop);

// The argument FFmpeg gets for a local file: the absolute path behind the "file:" protocol, so
// that a name that looks like another protocol ("concat:a|b", "http://...") stays a local file.
QString ffmpeg_file_argument(const QString &path);

}  // namespace dikto::dictation
