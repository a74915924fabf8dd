// SPDX-License-Identifier: MIT
// 200 recordings killed with SIGKILL at random moments: after each, the next start finds the
// recording unfinished, readable, and holding what was captured up to half a second before the
// kill.
#include "core/recordings/recording_store.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace dikto::recordings {
namespace {

constexpr int KILLS = 200;
constexpr int AT_ONCE = 8;
constexpr std::size_t HALF_A_SECOND = 8000;
constexpr std::size_t ONE_BLOCK = 320;

struct Outcome {
    int checked = 0;
    int unreadable = 0;
    int lost = 0;
    int short_by_more_than_half_a_second = 0;
};

std::size_t last_captured(const QByteArray &output) {
    const QList<QByteArray> lines = output.trimmed().split('\n');
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line->startsWith("captured ")) {
            return line->mid(9).toULongLong();
        }
    }
    return 0;
}

// What the next start finds in a killed child's folder, then the folder emptied for the next.
void check_and_clear(const QString &folder, std::size_t captured, Outcome &outcome) {
    RecordingStore store(folder);
    const std::vector<StoredRecording> found = store.list();
    ++outcome.checked;
    if (found.empty()) {
        outcome.lost += captured > 0 ? 1 : 0;
        return;
    }
    EXPECT_EQ(found.size(), 1U);
    const StoredRecording &recording = found.front();
    EXPECT_TRUE(is_unfinished(recording.state));
    const audio::Samples samples = store.read(recording.id, 1'000'000);
    bool readable = samples.size() == recording.samples && samples.size() <= captured + ONE_BLOCK;
    for (std::size_t index = 0; readable && index < samples.size(); index += 1999) {
        const float expected = static_cast<float>(index % 200) / 400.0F;
        readable = std::abs(samples[index] - expected) < 1.0F / 16000;
    }
    outcome.unreadable += readable ? 0 : 1;
    if (samples.size() + HALF_A_SECOND < captured) {
        ++outcome.short_by_more_than_half_a_second;
        ADD_FAILURE() << "captured " << captured << ", kept " << samples.size();
    }
    store.remove(recording.id);
}

TEST(RecordingKillTest, EveryKilledRecordingIsFoundWholeToHalfASecond) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> planned_seconds(2.0, 20.0);
    const QString child = qEnvironmentVariable("DIKTO_RECORDING_KILL_CHILD");
    QTemporaryDir home;

    struct Child {
        std::unique_ptr<QProcess> process;
        QString folder;
        qint64 kill_at_ms = 0;
    };
    std::array<Child, AT_ONCE> children;
    for (std::size_t index = 0; index < children.size(); ++index) {
        children[index].folder = home.filePath(QString::number(index));
    }
    QElapsedTimer clock;
    clock.start();
    int started = 0;
    Outcome outcome;
    const auto start = [&](Child &running) {
        const double planned = planned_seconds(random);
        std::uniform_real_distribution<double> moment(0.1, planned);
        running.process = std::make_unique<QProcess>();
        running.process->start(child, {running.folder, QString::number(planned)});
        ASSERT_TRUE(running.process->waitForStarted());
        running.kill_at_ms = clock.elapsed() + static_cast<qint64>(moment(random) * 1000);
        ++started;
    };
    for (Child &running : children) {
        start(running);
    }
    while (outcome.checked < KILLS) {
        for (Child &running : children) {
            if (!running.process || clock.elapsed() < running.kill_at_ms) {
                continue;
            }
            running.process->kill();
            running.process->waitForFinished();
            const std::size_t captured = last_captured(running.process->readAllStandardOutput());
            running.process.reset();
            check_and_clear(running.folder, captured, outcome);
            if (started < KILLS) {
                start(running);
            }
        }
        QThread::msleep(5);
    }
    EXPECT_EQ(outcome.checked, KILLS);
    EXPECT_EQ(outcome.unreadable, 0);
    EXPECT_EQ(outcome.lost, 0);
    EXPECT_EQ(outcome.short_by_more_than_half_a_second, 0);
}

}  // namespace
}  // namespace dikto::recordings
