#include "tests/support/wav_file.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace dikto::testing {

WavAudio read_wav(const QString &path) {
    QFile file(path);
    WavAudio audio;
    if (!file.open(QIODevice::ReadOnly)) {
        return audio;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        return audio;
    }
    int bits = 0;
    qsizetype offset = 12;
    while (offset + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(offset, 4);
        const auto size =
            static_cast<qsizetype>(qFromLittleEndian<quint32>(bytes.constData() + offset + 4));
        const char *body = bytes.constData() + offset + 8;
        if (id == "fmt " && size >= 16) {
            audio.channels = qFromLittleEndian<quint16>(body + 2);
            audio.sample_rate = static_cast<int>(qFromLittleEndian<quint32>(body + 4));
            bits = qFromLittleEndian<quint16>(body + 14);
        } else if (id == "data" && bits == 16) {
            const qsizetype count = std::min(size, bytes.size() - offset - 8) / 2;
            audio.samples.resize(static_cast<std::size_t>(count));
            for (qsizetype i = 0; i < count; ++i) {
                audio.samples[static_cast<std::size_t>(i)] =
                    static_cast<float>(qFromLittleEndian<qint16>(body + 2 * i)) / 32768.0F;
            }
            return audio;
        }
        offset += 8 + size + (size % 2);
    }
    return audio;
}

bool write_wav(const QString &path, const std::vector<float> &samples, int sample_rate) {
    QByteArray data;
    data.reserve(static_cast<qsizetype>(samples.size() * 2));
    for (const float sample : samples) {
        const auto value =
            static_cast<qint16>(std::lround(std::clamp(sample, -1.0F, 1.0F) * 32767.0F));
        char le[2];
        qToLittleEndian(value, le);
        data.append(le, 2);
    }
    auto u32 = [](quint32 value) {
        char le[4];
        qToLittleEndian(value, le);
        return QByteArray(le, 4);
    };
    auto u16 = [](quint16 value) {
        char le[2];
        qToLittleEndian(value, le);
        return QByteArray(le, 2);
    };
    QByteArray header = "RIFF" + u32(static_cast<quint32>(36 + data.size())) + "WAVEfmt " +
                        u32(16) + u16(1) + u16(1) + u32(static_cast<quint32>(sample_rate)) +
                        u32(static_cast<quint32>(sample_rate * 2)) + u16(2) + u16(16) + "data" +
                        u32(static_cast<quint32>(data.size()));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(header + data) == header.size() + data.size();
}

QString jfk_wav_path() {
    return QStringLiteral(DIKTO_WHISPER_SOURCE_DIR "/bindings/go/samples/jfk.wav");
}

bool write_speech_clip(const QString &path, int seconds) {
    const WavAudio speech = read_wav(jfk_wav_path());
    const auto length =
        std::min(speech.samples.size(), static_cast<size_t>(seconds) * speech.sample_rate);
    const std::vector<float> clip(speech.samples.begin(), speech.samples.begin() + length);
    return write_wav(path, clip, speech.sample_rate);
}

}  // namespace dikto::testing
