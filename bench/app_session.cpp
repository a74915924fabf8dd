#include "app_session.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

#include "core/models/catalog_loader.h"
#include "core/models/model_registry.h"
#include "tests/support/app_process.h"
#include "tests/support/wav_file.h"
#include "whisper_test_model.h"

namespace dikto::bench {

AppSession::AppSession(BenchModel model) {
    if (model == BenchModel::ScriptedBase) {
        model_id_ = QStringLiteral("bench-scripted-base");
        testing::install_scripted_test_model(models::models_dir(), models::user_catalog_path(),
                                             model_id_, testing::ModelShape::Base, SCRIPTED_TOKENS);
    } else {
        model_id_ = QStringLiteral("bench-tiny");
        testing::install_random_test_model(models::models_dir(), models::user_catalog_path(),
                                           model_id_, testing::ModelShape::Tiny);
    }
}

AppSession::~AppSession() {
    if (dikto_.state() != QProcess::NotRunning) {
        dikto_.terminate();
        dikto_.waitForFinished(5000);
    }
}

QString AppSession::model_path() const {
    return models::models_dir() + QLatin1Char('/') + model_id_ + QStringLiteral(".bin");
}

QString AppSession::log() const {
    return testing::read_text_file(home_.log_file());
}

void AppSession::start(const QString &program, const QProcessEnvironment &extra) {
    program_ = program;
    environment_ = testing::child_environment();
    environment_.insert(extra);
    dikto_.setProcessEnvironment(environment_);
    dikto_.setStandardErrorFile(QProcess::nullDevice());
    dikto_.start(program, {});
    wait_for([&] { return log().contains(QStringLiteral("starting")); });
    QThread::msleep(500);
}

int AppSession::toggle() {
    return testing::run_program(program_, {QStringLiteral("--toggle")}, std::chrono::seconds(20),
                                environment_)
        .exit_code;
}

bool wait_for(const std::function<bool()> &condition, std::chrono::milliseconds timeout,
              std::chrono::milliseconds poll) {
    return testing::wait_until(condition, timeout, poll);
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
