#include <QRegularExpression>

#include <gtest/gtest.h>

#include "cli/command_line.h"

namespace dikto::cli {
namespace {

using Action = ParsedCommandLine::Action;

struct ParseCase {
    QStringList arguments;
    Action action;
    QString verb;
};

TEST(CommandLineTest, ParsesEachForm) {
    const ParseCase cases[] = {
        {{}, Action::RunApplication, {}},
        {{"--hidden"}, Action::RunApplication, {}},
        {{"--toggle"}, Action::DeliverVerb, "toggle"},
        {{"--start"}, Action::DeliverVerb, "start"},
        {{"--stop"}, Action::DeliverVerb, "stop"},
        {{"--cancel"}, Action::DeliverVerb, "cancel"},
        {{"--settings"}, Action::DeliverVerb, "settings"},
        {{"--version"}, Action::ShowVersion, {}},
        {{"--help"}, Action::ShowHelp, {}},
        {{"-h"}, Action::ShowHelp, {}},
        {{"--toggle", "--start"}, Action::UsageError, {}},
        {{"--stop", "--settings", "--toggle"}, Action::UsageError, {}},
        {{"--bogus"}, Action::UsageError, {}},
        {{"--toggle=1"}, Action::UsageError, {}},
        {{"stray"}, Action::UsageError, {}},
    };
    for (const auto &test_case : cases) {
        const auto parsed = parse_command_line(test_case.arguments);
        const std::string label = test_case.arguments.join(' ').toStdString();
        EXPECT_EQ(parsed.action, test_case.action) << label;
        EXPECT_EQ(parsed.verb, test_case.verb) << label;
        EXPECT_EQ(parsed.action == Action::UsageError, !parsed.error.isEmpty()) << label;
    }
}

TEST(CommandLineTest, HelpListsTheDescriptionAndEveryOptionWithItsOwnHelp) {
    const QString help = help_text();
    EXPECT_TRUE(help.startsWith("usage: dikto"));
    EXPECT_TRUE(
        help.contains("System-wide speech-to-text for Linux. Run without flags to start the app."));
    // Each verb on a row of its own, followed by some description.
    for (const char *verb : {"toggle", "start", "stop", "cancel", "settings"}) {
        const QRegularExpression row(QStringLiteral("^ +--%1 +\\S").arg(QLatin1String(verb)),
                                     QRegularExpression::MultilineOption);
        EXPECT_TRUE(row.match(help).hasMatch()) << verb << " in\n" << help.toStdString();
    }
}

TEST(CommandLineTest, VerbsMapToDBusMethods) {
    EXPECT_EQ(dbus_method_for("toggle"), "Toggle");
    EXPECT_EQ(dbus_method_for("start"), "StartListening");
    EXPECT_EQ(dbus_method_for("stop"), "StopListening");
    EXPECT_EQ(dbus_method_for("cancel"), "Cancel");
    EXPECT_EQ(dbus_method_for("settings"), "ShowSettings");
    EXPECT_EQ(dbus_method_for("focus"), "");
}

}  // namespace
}  // namespace dikto::cli
