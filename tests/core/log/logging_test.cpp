#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/log/fd_count.h"
#include "core/log/log.h"
#include "core/log/log_format.h"
#include "core/log/rotating_file_sink.h"
#include "core/log/setup_logging.h"
#include "tests/support/app_process.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_home.h"

namespace dikto::log {
namespace {

Record record_with_message(const std::string &message) {
    return Record{std::chrono::system_clock::now(), Level::Info, "dikto", message};
}

std::uintmax_t line_bytes(const Record &record) {
    return format_file_line(record).size() + 1;
}

TEST(LogFormatTest, LevelNames) {
    EXPECT_STREQ(level_name(Level::Debug), "DEBUG");
    EXPECT_STREQ(level_name(Level::Info), "INFO");
    EXPECT_STREQ(level_name(Level::Warning), "WARNING");
    EXPECT_STREQ(level_name(Level::Error), "ERROR");
    EXPECT_STREQ(level_name(Level::Critical), "CRITICAL");
}

TEST(LogFormatTest, ConsoleAndFileLayouts) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 15;
    local.tm_hour = 14;
    local.tm_min = 5;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    const auto time =
        std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(42);
    const Record record{time, Level::Warning, "dikto.fds", "open file descriptors: 600"};

    EXPECT_EQ(format_console_line(record),
              "14:05:09 WARNING dikto.fds: open file descriptors: 600");
    EXPECT_EQ(format_file_line(record),
              "2026-12-15 14:05:09,042 WARNING dikto.fds: open file descriptors: 600");
}

TEST(LoggerTreeTest, ChildRecordsReachAncestorSinksAtTheInheritedLevel) {
    testing::LogCapture parent("treetest", Level::Info);

    logger("treetest.child.grandchild").debug(QStringLiteral("hidden"));
    logger("treetest.child.grandchild").info(QStringLiteral("shown"));
    logger("treetest.child").set_level(Level::Error);
    logger("treetest.child.grandchild").warning(QStringLiteral("below the child's level"));

    const auto records = parent.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].logger, "treetest.child.grandchild");
    EXPECT_EQ(records[0].message, "shown");
}

struct RotationCase {
    const char *name;
    std::intmax_t second_record_offset;  // bytes relative to exactly reaching the limit
    bool rotates;
};

TEST(RotatingFileSinkTest, RotatesWhenARecordWouldReachTheLimit) {
    const RotationCase cases[] = {
        {"one byte short of the limit", -1, false},
        {"exactly the limit", 0, true},
        {"past the limit", 1, true},
    };
    for (const auto &test_case : cases) {
        QTemporaryDir dir;
        const std::filesystem::path path = dir.filePath("dikto.log").toStdString();
        const std::uintmax_t limit = 200;
        auto sink = RotatingFileSink::open(path, limit, 2);
        ASSERT_TRUE(sink);

        const Record first = record_with_message("first");
        const std::uintmax_t overhead = line_bytes(record_with_message(""));
        const auto second_size = static_cast<std::uintmax_t>(
            static_cast<std::intmax_t>(limit - line_bytes(first)) + test_case.second_record_offset);
        const Record second = record_with_message(std::string(second_size - overhead, 'x'));
        sink->write(first);
        sink->write(second);

        const bool rotated = std::filesystem::exists(path.string() + ".1");
        EXPECT_EQ(rotated, test_case.rotates) << test_case.name;
        EXPECT_EQ(std::filesystem::file_size(path),
                  rotated ? line_bytes(second) : line_bytes(first) + line_bytes(second))
            << test_case.name;
    }
}

TEST(RotatingFileSinkTest, KeepsTwoBackupsNewestFirst) {
    QTemporaryDir dir;
    const std::filesystem::path path = dir.filePath("dikto.log").toStdString();
    const Record sample = record_with_message("record 0");
    auto sink = RotatingFileSink::open(path, line_bytes(sample) + 1, 2);
    ASSERT_TRUE(sink);

    for (int index = 0; index < 4; ++index) {
        sink->write(record_with_message("record " + std::to_string(index)));
    }

    const auto text = [](const std::filesystem::path &file) {
        return testing::read_text_file(QString::fromStdString(file.string()));
    };
    EXPECT_TRUE(text(path).contains("record 3"));
    EXPECT_TRUE(text(path.string() + ".1").contains("record 2"));
    EXPECT_TRUE(text(path.string() + ".2").contains("record 1"));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".3"));
}

TEST(RotatingFileSinkTest, UnopenablePathGivesNoSink) {
    EXPECT_FALSE(RotatingFileSink::open("/nonexistent-dir/dikto.log", 100, 2));
}

class SetupLoggingTest : public ::testing::Test {
protected:
    void SetUp() override { logger("dikto").clear_sinks(); }
    void TearDown() override { logger("dikto").clear_sinks(); }
    testing::TempHome home_;
};

TEST_F(SetupLoggingTest, WritesToTheStateDirectoryAndIsIdempotent) {
    const auto path = setup_logging();
    ASSERT_TRUE(path);
    EXPECT_EQ(QString::fromStdString(path->string()), home_.log_file());

    EXPECT_EQ(setup_logging(), path);
    logger("dikto.dictation").info(QStringLiteral("one line"));

    const QString text = testing::read_text_file(home_.log_file());
    EXPECT_EQ(text.count(QStringLiteral("one line")), 1) << "a second setup must add no sinks";
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral(
                R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,\d{3} INFO dikto\.dictation: one line\n$)"))
            .match(text)
            .hasMatch())
        << text.toStdString();
}

TEST_F(SetupLoggingTest, UnwritableStateDirectoryFallsBackToStandardError) {
    QFile blocker(home_.path() + QStringLiteral("/not-a-directory"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_STATE_HOME", blocker.fileName().toUtf8());

    EXPECT_FALSE(setup_logging());
    EXPECT_TRUE(logger("dikto").has_sinks());
}

class FdCountTest : public ::testing::Test {
protected:
    void SetUp() override { logger("dikto").set_level(Level::Info); }

    void fill(int count) {
        for (int index = 0; index < count; ++index) {
            QFile file(dir_.filePath(QString::number(index)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    QTemporaryDir dir_;
    testing::LogCapture log_{"dikto.fds"};
};

TEST_F(FdCountTest, LogsAtInfoUpToTheThresholdAndWarningAbove) {
    fill(512);
    log_fd_count(dir_.path());
    fill(513);
    log_fd_count(dir_.path());

    const auto records = log_.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].level, Level::Info);
    EXPECT_EQ(records[0].message, "open file descriptors: 512");
    EXPECT_EQ(records[1].level, Level::Warning);
    EXPECT_EQ(records[1].message, "open file descriptors: 513");
}

TEST_F(FdCountTest, UnlistableDirectoryIsSkippedSilently) {
    log_fd_count(dir_.filePath(QStringLiteral("missing")));
    EXPECT_TRUE(log_.records().empty());
}

TEST_F(FdCountTest, CountsThisProcessesDescriptors) {
    const auto count = count_directory_entries(QStringLiteral("/proc/self/fd"));
    ASSERT_TRUE(count);
    EXPECT_GE(*count, 3);
}

}  // namespace
}  // namespace dikto::log
