// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace dikto::engines {

// The audio of one transcription as a file for a worker to read, named {prefix}audio{suffix}. It
// lives in a directory of its own that only the user can enter, and both are deleted with the
// object, whatever the outcome of the run. Throws std::runtime_error when it cannot be written.
class PrivateAudioFile {
public:
    PrivateAudioFile(const QByteArray &contents, const QString &prefix, const QString &suffix);
    PrivateAudioFile(const PrivateAudioFile &) = delete;
    PrivateAudioFile &operator=(const PrivateAudioFile &) = delete;

    const QString &path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};

}  // namespace dikto::engines
