#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <functional>
#include <vector>

namespace dikto::bench {

// Helpers for the benchmarks that drive a running dikto process as a desktop shortcut would.

QString read_text(const QString &path);
// Polls every 5 ms; false when the condition still fails after `milliseconds`.
bool wait_for(const std::function<bool()> &condition, int milliseconds = 60'000);
// Runs `dikto --toggle` and returns its exit code.
int run_toggle(const QString &dikto_program, const QProcessEnvironment &environment);
// The number after "key=" in a log line, or -1 without one.
double number_after(const QString &line, const QString &key);
// The last log line holding `marker`.
QString last_line_with(const QString &log, const QString &marker);
// The first `seconds` of the speech sample, repeated as often as needed.
std::vector<float> speech_of_length(int seconds, int *sample_rate);

}  // namespace dikto::bench
