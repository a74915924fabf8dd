// SPDX-License-Identifier: MIT
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

#include "core/log/qt_message_bridge.h"
#include "core/log/setup_logging.h"
#include "tests/support/app_process.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_home.h"

namespace dikto::log {
namespace {

Q_LOGGING_CATEGORY(bridgeTestCategory, "dikto.test.bridge")

class QtMessageBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { install_qt_message_bridge(); }
    void TearDown() override { qInstallMessageHandler(nullptr); }
};

TEST_F(QtMessageBridgeTest, QtMessagesBecomeRecordsOfTheirLevel) {
    testing::LogCapture capture(QT_LOGGER);
    logger(QT_LOGGER).set_level(Level::Debug);

    qDebug("a debug line");
    qWarning("a warning with %d parts", 2);
    qCritical("a critical line");
    qCWarning(bridgeTestCategory) << "from a category";
    logger(QT_LOGGER).set_level(std::nullopt);

    const std::vector<Record> records = capture.records();
    ASSERT_EQ(records.size(), 4u);
    const std::pair<Level, std::string> expected[] = {
        {Level::Debug, "a debug line"},
        {Level::Warning, "a warning with 2 parts"},
        {Level::Error, "a critical line"},
        {Level::Warning, "dikto.test.bridge: from a category"},
    };
    for (std::size_t index = 0; index < records.size(); ++index) {
        EXPECT_EQ(records[index].level, expected[index].first) << index;
        EXPECT_EQ(records[index].message, expected[index].second) << index;
        EXPECT_EQ(records[index].logger, QT_LOGGER);
    }
}

TEST_F(QtMessageBridgeTest, AQmlWarningBecomesARecordWithItsPlace) {
    testing::LogCapture capture(QT_LOGGER);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nItem {\n    property int broken: missingName\n}\n",
                      QUrl(QStringLiteral("file:///ui/Broken.qml")));
    const std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();

    const std::vector<Record> records = capture.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, Level::Warning);
    EXPECT_TRUE(QString::fromStdString(records[0].message)
                    .contains(QRegularExpression(
                        R"(Broken\.qml:3:.*ReferenceError: missingName is not defined)")))
        << records[0].message;
}

TEST(QtMessagesInTheLogFileTest, SetupLoggingSendsQtWarningsToTheLogFile) {
    testing::TempHome home;
    logger("dikto").clear_sinks();
    ASSERT_TRUE(setup_logging());

    qWarning("a Qt warning for the file");
    logger("dikto").clear_sinks();
    qInstallMessageHandler(nullptr);

    EXPECT_TRUE(
        QRegularExpression(QStringLiteral(R"(\d WARNING dikto\.qt: a Qt warning for the file\n)"))
            .match(testing::read_text_file(home.log_file()))
            .hasMatch());
}

}  // namespace
}  // namespace dikto::log
