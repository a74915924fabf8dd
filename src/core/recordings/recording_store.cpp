// SPDX-License-Identifier: MIT
#include "core/recordings/recording_store.h"

#include "core/recordings/recording_wav.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace dikto::recordings {
namespace {

constexpr QFileDevice::Permissions PRIVATE_FILE = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions PRIVATE_FOLDER =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
// A sidecar is a few hundred bytes; anything far larger is not one of ours.
constexpr qint64 SIDECAR_LIMIT = 64 * 1024;

const std::array<std::pair<RecordingState, const char *>, 5> STATE_NAMES{{
    {RecordingState::recording, "recording"},
    {RecordingState::transcribing, "transcribing"},
    {RecordingState::failed, "failed"},
    {RecordingState::delivered, "delivered"},
    {RecordingState::cancelled, "cancelled"},
}};

QString state_name(RecordingState state) {
    for (const auto &[value, name] : STATE_NAMES) {
        if (value == state) {
            return QString::fromLatin1(name);
        }
    }
    return {};
}

std::optional<RecordingState> state_named(const QString &text) {
    for (const auto &[value, name] : STATE_NAMES) {
        if (text == QLatin1String(name)) {
            return value;
        }
    }
    return std::nullopt;
}

bool is_recording_id(const QString &id) {
    static const QRegularExpression shape(QStringLiteral("^[0-9]{8}-[0-9]{9}-[0-9a-f]{8}$"));
    return shape.match(id).hasMatch();
}

std::size_t samples_in(const QString &audio_path) {
    const qint64 size = QFileInfo(audio_path).size();
    return size <= WAV_HEADER_BYTES
               ? 0
               : static_cast<std::size_t>((size - WAV_HEADER_BYTES) / BYTES_PER_SAMPLE);
}

}  // namespace

bool is_unfinished(RecordingState state) {
    return state == RecordingState::recording || state == RecordingState::transcribing ||
           state == RecordingState::failed;
}

RecordingStore::RecordingStore(QString folder) : folder_(std::move(folder)) {}

QString RecordingStore::audio_path(const QString &id) const {
    return folder_ + QLatin1Char('/') + id + QStringLiteral(".wav");
}

QString RecordingStore::sidecar_path(const QString &id) const {
    return folder_ + QLatin1Char('/') + id + QStringLiteral(".json");
}

StoredRecording RecordingStore::create(const QDateTime &started) {
    if (!QDir().mkpath(folder_) || !QFile::setPermissions(folder_, PRIVATE_FOLDER)) {
        throw std::runtime_error("cannot create the recordings folder " + folder_.toStdString());
    }
    StoredRecording recording;
    recording.started = started.toUTC();
    recording.id = recording.started.toString(QStringLiteral("yyyyMMdd-HHmmsszzz-")) +
                   QString::number(QRandomGenerator::global()->generate() | 0x10000000U, 16);
    recording.audio_path = audio_path(recording.id);
    QFile audio(recording.audio_path);
    if (!audio.open(QIODevice::WriteOnly | QIODevice::NewOnly, PRIVATE_FILE) ||
        audio.write(wav_header(0)) != WAV_HEADER_BYTES) {
        throw std::runtime_error("cannot create " + recording.audio_path.toStdString() + ": " +
                                 audio.errorString().toStdString());
    }
    audio.close();
    if (!write_sidecar(recording)) {
        QFile::remove(recording.audio_path);
        throw std::runtime_error("cannot write the sidecar of " +
                                 recording.audio_path.toStdString());
    }
    return recording;
}

StoredRecording RecordingStore::keep(const QDateTime &started, const audio::Samples &samples) {
    StoredRecording recording = create(started);
    QFile audio(recording.audio_path);
    const QByteArray pcm = to_pcm16(samples);
    if (!audio.open(QIODevice::ReadWrite) ||
        audio.write(wav_header(pcm.size())) != WAV_HEADER_BYTES || audio.write(pcm) != pcm.size() ||
        !audio.flush()) {
        const std::string reason = audio.errorString().toStdString();
        remove(recording.id);
        throw std::runtime_error("cannot write " + recording.audio_path.toStdString() + ": " +
                                 reason);
    }
    recording.samples = samples.size();
    recording.state = RecordingState::transcribing;
    write_sidecar(recording);
    return recording;
}

bool RecordingStore::write_sidecar(const StoredRecording &recording) const {
    QJsonObject sidecar{
        {QStringLiteral("started"), recording.started.toString(Qt::ISODateWithMs)},
        {QStringLiteral("state"), state_name(recording.state)},
    };
    if (!recording.error.isEmpty()) {
        sidecar.insert(QStringLiteral("error"), recording.error);
    }
    QSaveFile file(sidecar_path(recording.id));
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.setPermissions(PRIVATE_FILE);
    file.write(QJsonDocument(sidecar).toJson(QJsonDocument::Compact));
    return file.commit();
}

std::optional<StoredRecording> RecordingStore::load(const QString &id) const {
    QFile file(sidecar_path(id));
    if (!is_recording_id(id) || !file.open(QIODevice::ReadOnly) || file.size() > SIDECAR_LIMIT) {
        return std::nullopt;
    }
    const QJsonObject sidecar = QJsonDocument::fromJson(file.readAll()).object();
    const std::optional<RecordingState> state =
        state_named(sidecar.value(QStringLiteral("state")).toString());
    const QDateTime started = QDateTime::fromString(
        sidecar.value(QStringLiteral("started")).toString(), Qt::ISODateWithMs);
    if (!state || !started.isValid()) {
        return std::nullopt;
    }
    StoredRecording recording;
    recording.id = id;
    recording.started = started.toUTC();
    recording.state = *state;
    recording.error = sidecar.value(QStringLiteral("error")).toString();
    recording.audio_path = audio_path(id);
    recording.samples = samples_in(recording.audio_path);
    return recording;
}

bool RecordingStore::set_state(const QString &id, RecordingState state, const QString &error) {
    std::optional<StoredRecording> recording = load(id);
    if (!recording) {
        return false;
    }
    recording->state = state;
    recording->error = error;
    return write_sidecar(*recording);
}

std::vector<StoredRecording> RecordingStore::list() const {
    std::vector<StoredRecording> recordings;
    const QDir folder(folder_);
    for (const QString &name : folder.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        if (std::optional<StoredRecording> recording = load(QFileInfo(name).completeBaseName())) {
            recordings.push_back(std::move(*recording));
        }
    }
    std::sort(recordings.begin(), recordings.end(),
              [](const StoredRecording &a, const StoredRecording &b) { return a.id < b.id; });
    return recordings;
}

std::optional<StoredRecording> RecordingStore::find(const QString &id) const {
    return load(id);
}

audio::Samples RecordingStore::read(const QString &id, std::size_t limit) const {
    QFile file(audio_path(id));
    if (!is_recording_id(id) || !file.open(QIODevice::ReadOnly) || !file.seek(WAV_HEADER_BYTES)) {
        return {};
    }
    const qint64 wanted =
        static_cast<qint64>(std::min(samples_in(file.fileName()), limit)) * BYTES_PER_SAMPLE;
    return from_pcm16(file.read(wanted));
}

void RecordingStore::remove(const QString &id) {
    if (is_recording_id(id)) {
        QFile::remove(audio_path(id));
        QFile::remove(sidecar_path(id));
    }
}

}  // namespace dikto::recordings
