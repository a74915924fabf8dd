#include "app_session.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

#include "tests/support/wav_file.h"

namespace dikto::bench {

QString read_text(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool wait_for(const std::function<bool()> &condition, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds) {
            return false;
        }
        QThread::msleep(5);
    }
    return true;
}

int run_toggle(const QString &dikto_program, const QProcessEnvironment &environment) {
    QProcess toggle;
    toggle.setProcessEnvironment(environment);
    toggle.start(dikto_program, {QStringLiteral("--toggle")});
    toggle.waitForFinished(20'000);
    return toggle.exitCode();
}

double number_after(const QString &line, const QString &key) {
    const auto match = QRegularExpression(key + QStringLiteral("=([0-9.]+)")).match(line);
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

QString last_line_with(const QString &log, const QString &marker) {
    const QStringList lines = log.split('\n');
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (line->contains(marker)) {
            return *line;
        }
    }
    return QString();
}

std::vector<float> speech_of_length(int seconds, int *sample_rate) {
    const testing::WavAudio speech = testing::read_wav(testing::jfk_wav_path());
    *sample_rate = speech.sample_rate;
    const std::size_t wanted = static_cast<std::size_t>(seconds) * speech.sample_rate;
    std::vector<float> samples;
    samples.reserve(wanted);
    while (samples.size() < wanted) {
        const std::size_t take = std::min(wanted - samples.size(), speech.samples.size());
        samples.insert(samples.end(), speech.samples.begin(), speech.samples.begin() + take);
    }
    return samples;
}

}  // namespace dikto::bench
