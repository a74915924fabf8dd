#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <chrono>
#include <functional>
#include <vector>

#include "tests/support/temp_home.h"
#include "tests/support/virtual_microphone.h"

namespace dikto::bench {

// Helpers for the benchmarks that drive a running dikto process as a desktop shortcut would.

// The generated model a session installs: a random-weight tiny model, or a base-shaped scripted
// one that writes SCRIPTED_TOKENS words per decode at a real base model's cost (about three
// words per second of a 5 s utterance).
enum class BenchModel { RandomTiny, ScriptedBase };
inline constexpr int SCRIPTED_TOKENS = 15;

// A dikto process in a private home with a virtual microphone, no session bus and a generated
// model installed.
class AppSession {
public:
    // Installs the model; error() tells what is missing when ready() is false.
    explicit AppSession(BenchModel model = BenchModel::RandomTiny);
    ~AppSession();

    bool ready() const { return microphone_.running(); }
    QString error() const { return microphone_.error(); }
    testing::VirtualMicrophone &microphone() { return microphone_; }
    QString model_path() const;
    QString log() const;

    // Starts dikto with these variables added to the environment and waits until it runs.
    void start(const QString &program, const QProcessEnvironment &extra);
    // The running dikto's process id.
    qint64 pid() const { return dikto_.processId(); }
    // `dikto --toggle`, as a desktop shortcut runs it; returns its exit code.
    int toggle();

private:
    testing::TempHome home_;
    QString model_id_;
    testing::VirtualMicrophone microphone_;
    QString program_;
    QProcessEnvironment environment_;
    QProcess dikto_;
};

// Polls every `poll` (5 ms by default, for timing to that precision); false when the condition
// still fails after the timeout.
bool wait_for(const std::function<bool()> &condition,
              std::chrono::milliseconds timeout = std::chrono::minutes(1),
              std::chrono::milliseconds poll = std::chrono::milliseconds(5));
// The number after "key=" in a log line, or -1 without one.
double number_after(const QString &line, const QString &key);
// The last log line holding `marker`.
QString last_line_with(const QString &log, const QString &marker);
// The first `seconds` of the speech sample, repeated as often as needed.
std::vector<float> speech_of_length(int seconds, int *sample_rate);

}  // namespace dikto::bench
